#pragma once

#include "kxapi/api/device/device_slot.h"

#include <cstdint>

namespace kxapi {

// Finds the controllers on USB: opens every HID device with the controllers' ids and manufacturer
// text, up to `count` of them (the rest are closed again), and gives each a new session. A
// controller that does not answer is closed but keeps its slot. count: capacity in, number out.
void dev_hid_enumerate(kxapi_device_slot* slots, std::int32_t& count, bool renumber);

// Opens the controller on serial port `port` in `slot`; count 1 when it answered, else 0 with the
// slot closed.
void dev_com_open(kxapi_device_slot& slot, std::int32_t& count, unsigned port);

} // namespace kxapi
