/*
 * Reads and writes 16-bit and 32-bit integers byte by byte, low byte first, so neither the host's
 * byte order nor the pointer's alignment matters.
 */
#pragma once

#include <cstdint>

// Little-endian fields inside the protocol's byte blocks (frame, descriptor, device record).
namespace kxapi {

inline std::uint16_t get_le16(std::uint8_t const* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t get_le32(std::uint8_t const* at)
{
    // Each byte is widened before the shift so that the top one cannot run into an int's sign bit.
    // Bytes 78 56 34 12 read as 0x12345678.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

inline void put_le16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_le32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace kxapi
