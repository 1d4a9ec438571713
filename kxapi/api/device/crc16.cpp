/*
 * Computes the checksum bit by bit, lowest bit first and without a table; no input bytes give 0,
 * the complement of 0xFFFF.
 */
#include "kxapi/api/device/crc16.h"

namespace kxapi {

std::uint16_t dev_crc16(std::uint8_t const* bytes, std::size_t length)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
    }
    return static_cast<std::uint16_t>(~crc);
}

} // namespace kxapi
