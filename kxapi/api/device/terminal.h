#pragma once

#include "kxapi/api/device/device_record.h"

#include <cstdint>

namespace kxapi {

// The terminal channel (the bus monitor's): up to 128 bytes per frame each way.

// Stages *length bytes; with `more` and room left, *length becomes the room left and nothing is
// sent. Otherwise the staged bytes go out in one data command (no reply awaited) and *length becomes
// 128. More than 128 staged bytes, or a failed send, empty the stage: error 11.
bool device_term_put(kxapi_device const* record, std::uint8_t const* source, std::uint32_t* length, int more);

// Receives one terminal frame into a 128-byte buffer; *length (at least 128 on entry) becomes its
// byte count. Error 11 when *length is too small or no terminal frame came in two looks.
bool device_term_get(kxapi_device const* record, std::uint8_t* buffer, std::uint32_t* length);

} // namespace kxapi
