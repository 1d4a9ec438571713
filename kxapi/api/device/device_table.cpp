/*
 * Owns the one table of discovered controllers and the steps that open, close and copy its slots.
 * A scan closes the old devices, zeroes the slots, lets discovery fill them and stores the number
 * found; snapshots then copy slots into records by index. Closing covers just the slots below the
 * count, so it must come before the count changes.
 */
#include "kxapi/api/device/device_table.h"

#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/discovery.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/identify.h"
#include "kxapi/api/device/le_bytes.h"

#include <cstring>

namespace kxapi {

void DeviceTable::zero()
{
    for (kxapi_device_slot& slot : slots)
        slot.reset();
}

DeviceTable& device_table()
{
    static DeviceTable table;
    return table;
}

kxapi_device_slot* table_slot(std::int32_t index)
{
    DeviceTable& table = device_table();
    if (index < 0 || index >= table.count)
        return nullptr;
    return &table.slots[static_cast<std::size_t>(index)];
}

std::int32_t slot_index_of(kxapi_device const* record)
{
    // The -1 for a null record fails the range check in table_slot, so callers need no null test
    // of their own.
    return record ? record->slotIndex() : -1;
}

void device_table_reset()
{
    DeviceTable& table = device_table();
    table.count = 0;
    table.zero();
    transfer_frame().clear();
}

void dev_close(kxapi_device_slot& slot)
{
    // The release needs the open handle, so it goes first; its result is ignored because the
    // handle is dropped either way.
    if (slot.isOpen())
        dev_identify(slot, IdentifyMode::Release);
    slot.closeHandle();
}

void dev_close_all()
{
    DeviceTable& table = device_table();
    for (std::int32_t i = 0; i < table.count; ++i)
        dev_close(table.slots[static_cast<std::size_t>(i)]);
}

std::int32_t dev_hid_scan(bool renumber)
{
    DeviceTable& table = device_table();
    dev_close_all();
    table.count = DeviceTable::kCapacity;
    table.zero();
    // Passed in as the room available and read back as the number found.
    std::int32_t found = DeviceTable::kCapacity;
    dev_hid_enumerate(table.slots.data(), found, renumber);
    table.count = found;
    return found;
}

std::int32_t dev_com_scan(unsigned port)
{
    DeviceTable& table = device_table();
    dev_close_all();
    table.count = DeviceTable::kCapacity;
    table.zero();
    std::int32_t found = 0;
    dev_com_open(table.slots[0], found, port);
    table.count = found;
    if (found == 0)
        set_last_error(device_error::device_read);
    return found;
}

int dev_snapshot(std::int32_t index, kxapi_device& record)
{
    kxapi_device_slot* slot = table_slot(index);
    int code = 0;
    // Tested before the session: a zeroed slot also has session 0 and would otherwise be reported
    // as busy.
    if (!slot || !slot->isOpen())
        code = device_error::device_read;
    else if (slot->sessionId() == 0)
        code = device_error::device_busy;
    if (code != 0) {
        set_last_error(code);
        return code;
    }
    std::memcpy(record.bytes, slot->descriptor, descriptor::kKeptSize);
    // The index follows the 120 descriptor bytes and is what later leads from the record back to
    // this slot.
    put_le32(record.bytes + kxapi_device::kSlotOffset, static_cast<std::uint32_t>(index));
    return 0;
}

} // namespace kxapi
