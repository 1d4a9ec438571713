/*
 * Runs commands on a controller that the caller names by its record. The record holds a table
 * index, which leads to the slot with the open handle; the exchange goes through that slot. After
 * a successful identify the slot's new descriptor is copied back, so record and slot agree again.
 * Erase and run leave the table standing when they fail, while a failed session check closes and
 * zeroes all of it.
 */
#include "kxapi/api/device/device_actions.h"

#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/identify.h"
#include "kxapi/api/device/protocol.h"

namespace kxapi {

namespace {

bool erase(kxapi_device* record, std::uint8_t code, unsigned waitMs)
{
    kxapi_device_slot* slot = table_slot(slot_index_of(record));
    if (!slot) {
        set_last_error(device_error::device_read);
        return false;
    }
    bool erased = dev_exchange(*slot, code, 0, 0, waitMs, reply::acknowledged);
    // Identifies even after a refused erase, so the slot shows the device's present state. A
    // device that stays silent here is closed, and the call fails although the erase itself may
    // have been acknowledged.
    if (!dev_identify(*slot, IdentifyMode::Keep)) {
        dev_close(*slot);
        erased = false;
    }
    if (!erased) {
        set_last_error(device_error::device_write);
        return false;
    }
    refresh_record(*record, *slot);
    return true;
}

// The device lost our session (or never was ours): everything is closed, the caller must list the
// devices again.
bool dropAll(int code)
{
    // Closing comes before zeroing: it needs the open handles to release the sessions, whereas
    // zeroing drops them silently. The error is set last so that nothing done while closing can
    // replace it.
    dev_close_all();
    device_table().zero();
    set_last_error(code);
    return false;
}

} // namespace

bool device_erase_firmware(kxapi_device* record)
{
    return erase(record, command::erase_firmware, wait_ms::erase_firmware);
}

bool device_erase_diagram(kxapi_device* record)
{
    return erase(record, command::erase_data, wait_ms::erase_data);
}

bool device_run(kxapi_device* record)
{
    kxapi_device_slot* slot = table_slot(slot_index_of(record));
    if (!slot) {
        set_last_error(device_error::device_read);
        return false;
    }
    if (!dev_exchange(*slot, command::run, 0, 0, wait_ms::run, reply::acknowledged)) {
        set_last_error(device_error::device_write);
        return false;
    }
    return true;
}

bool device_connect(kxapi_device* record)
{
    std::int32_t index = slot_index_of(record);
    kxapi_device_slot* slot = table_slot(index);
    if (!slot || !dev_identify(*slot, IdentifyMode::Check))
        return dropAll(device_error::device_use);
    refresh_record(*record, *slot);
    DeviceTable& table = device_table();
    // The other slots are closed but keep their place below the count, so table indices in
    // existing records stay in range.
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (i != index)
            dev_close(table.slots[static_cast<std::size_t>(i)]);
    }
    return true;
}

bool device_is_connected(kxapi_device* record)
{
    kxapi_device_slot* slot = table_slot(slot_index_of(record));
    if (!slot || !dev_identify(*slot, IdentifyMode::Check))
        return dropAll(device_error::device_read);
    refresh_record(*record, *slot);
    return true;
}

void device_disconnect()
{
    dev_close_all();
}

} // namespace kxapi
