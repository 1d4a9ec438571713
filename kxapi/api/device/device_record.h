#pragma once

#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/kxapi2.h"

#include <cstddef>
#include <cstdint>

// The caller's copy of a device, the library's definition of the exported handle type: descriptor
// bytes 0..119, the int32 table index of its slot at 120, then 4 zero bytes.
struct kxapi_device {
    static constexpr std::size_t kSize = 128;
    static constexpr std::size_t kSlotOffset = 120;

    std::uint8_t bytes[kSize];

    std::int32_t slotIndex() const;
    std::uint16_t u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;
};

namespace kxapi {

struct kxapi_device_slot;

// A zeroed record, or null when memory is short; released by device_record_free.
kxapi_device* device_record_new();
void device_record_free(kxapi_device* record);

// Takes the slot's descriptor into the record.
void refresh_record(kxapi_device& record, kxapi_device_slot const& slot);

// What a record tells about its device.
std::uint16_t record_device_type(kxapi_device const& record);
int record_target(kxapi_device const& record);
std::int32_t record_vendor_id(kxapi_device const& record);
std::int32_t record_serial(kxapi_device const& record);
bool record_has_serial(kxapi_device const& record);
kxapi_firmware_version record_firmware_version(kxapi_device const& record);
bool record_firmware_is_special(kxapi_device const& record);
bool record_has_firmware(kxapi_device const& record);
bool record_has_diagram(kxapi_device const& record);
bool record_has_diagram_available(kxapi_device const& record);

} // namespace kxapi
