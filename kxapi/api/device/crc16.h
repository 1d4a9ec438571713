#pragma once

#include <cstddef>
#include <cstdint>

namespace kxapi {

// CRC-16 of the controller protocol (the parameters of CRC-16/USB): reflected polynomial 0xA001,
// initial value 0xFFFF, result complemented. Protects frames, descriptors and firmware images.
std::uint16_t dev_crc16(std::uint8_t const* bytes, std::size_t length);

} // namespace kxapi
