/*
 * Reads device properties out of the caller's record. The accessors decode little-endian fields at
 * descriptor offsets, and the record functions build on them to derive target, serial number,
 * version and flags. Nothing here talks to the device: the answers are as old as the last snapshot
 * or refresh. A zeroed record has its "none" flags clear and so claims firmware and a diagram;
 * fill it before asking.
 */
#include "kxapi/api/device/device_record.h"

#include "kxapi/api/device/device_slot.h"
#include "kxapi/api/device/le_bytes.h"

#include <cstring>
#include <new>

std::int32_t kxapi_device::slotIndex() const
{
    return static_cast<std::int32_t>(kxapi::get_le32(bytes + kSlotOffset));
}

std::uint16_t kxapi_device::u16(std::size_t offset) const
{
    return kxapi::get_le16(bytes + offset);
}

std::uint32_t kxapi_device::u32(std::size_t offset) const
{
    return kxapi::get_le32(bytes + offset);
}

namespace kxapi {

namespace {

constexpr int kTargetWithoutSerialBefore1800 = 1;
constexpr std::uint16_t kFirstHwVersionWithSerial = 1800;
constexpr std::uint16_t kSpecialFirmware = 0x8000;

// Decodes two decimal digits packed in one byte: 0x12 gives 1 * 10 + 2 = 12. Digits above 9 are
// not rejected.
std::uint16_t bcdValue(std::uint8_t bcd)
{
    return static_cast<std::uint16_t>((bcd >> 4) * 10 + (bcd & 0x0F));
}

} // namespace

kxapi_device* device_record_new()
{
    return new (std::nothrow) kxapi_device{};
}

void device_record_free(kxapi_device* record)
{
    delete record;
}

void refresh_record(kxapi_device& record, kxapi_device_slot const& slot)
{
    // Copies bytes 0..119 and stops short of the table index at 120, so the record keeps naming
    // the same slot.
    std::memcpy(record.bytes, slot.descriptor, descriptor::kKeptSize);
}

std::uint16_t record_device_type(kxapi_device const& record)
{
    return record.u16(descriptor::device_type);
}

int record_target(kxapi_device const& record)
{
    return target_from_device_type(record_device_type(record));
}

std::int32_t record_vendor_id(kxapi_device const& record)
{
    return record.u16(descriptor::hw_vendor_id);
}

std::int32_t record_serial(kxapi_device const& record)
{
    // Serial numbers from 0x80000000 up come out negative.
    return static_cast<std::int32_t>(record.u32(descriptor::hw_id));
}

bool record_has_serial(kxapi_device const& record)
{
    // For target 1, hardware version 1799 means no serial number and 1800 means one; other targets
    // have it whatever their version.
    return !(record_target(record) == kTargetWithoutSerialBefore1800 &&
             record.u16(descriptor::hw_version) < kFirstHwVersionWithSerial);
}

kxapi_firmware_version record_firmware_version(kxapi_device const& record)
{
    std::uint16_t raw = record.u16(descriptor::sw_version);
    // The high byte is decoded first: 0x0213 yields 0x0213, 2 and 13.
    return {raw, bcdValue(static_cast<std::uint8_t>(raw >> 8)), bcdValue(static_cast<std::uint8_t>(raw))};
}

bool record_firmware_is_special(kxapi_device const& record)
{
    return (record.u16(descriptor::sw_id) & kSpecialFirmware) != 0;
}

bool record_has_firmware(kxapi_device const& record)
{
    return (record.u16(descriptor::sw_flags) & descriptor::kFlagNone) == 0;
}

bool record_has_diagram(kxapi_device const& record)
{
    return (record.u16(descriptor::data_flags) & descriptor::kFlagNone) == 0;
}

bool record_has_diagram_available(kxapi_device const& record)
{
    return !is_old_device_code(record_device_type(record));
}

} // namespace kxapi
