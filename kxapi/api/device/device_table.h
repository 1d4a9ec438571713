#pragma once

#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/device_slot.h"

#include <array>
#include <cstdint>

namespace kxapi {

// The controllers of the last discovery: ten slots, the number in use, and the session counter that
// numbers the sessions handed out by that discovery.
struct DeviceTable {
    static constexpr std::int32_t kCapacity = 10;

    std::array<kxapi_device_slot, kCapacity> slots;
    std::int32_t count = 0;
    std::uint8_t sessionCounter = 0;

    // Every slot zeroed; open handles are closed without a word to the devices.
    void zero();
};

DeviceTable& device_table();

// The slot at a table index; null unless 0 <= index < count.
kxapi_device_slot* table_slot(std::int32_t index);
// The table index a record names; -1 for no record.
std::int32_t slot_index_of(kxapi_device const* record);

// Library start: no devices, zeroed table and transfer frame.
void device_table_reset();

// Releases the device's session and closes it; the handle is gone afterwards in every case.
void dev_close(kxapi_device_slot& slot);
// Closes every slot below the count; the count and the slots' contents stay.
void dev_close_all();

// Closes everything, zeroes the table and lists the controllers on USB (with renumber, each first
// releases its session). Returns the number of slots in use.
std::int32_t dev_hid_scan(bool renumber);
// The same for one controller on serial port `port`; error 2 and 0 when none answers.
std::int32_t dev_com_scan(unsigned port);

// Copies slot `index` into a device record. Error 2 when the index is out of range or the slot is
// closed, error 12 when the device holds no session; returns that code, or 0.
int dev_snapshot(std::int32_t index, kxapi_device& record);

} // namespace kxapi
