#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The exact bytes of a few frames on the wire, written out by hand from the frame layout. The
// library's sender and the emulator's reader are both held to them.
namespace golden {

inline std::vector<std::uint8_t> bytes(std::size_t size,
                                       std::initializer_list<std::pair<std::size_t, std::uint8_t>> set)
{
    std::vector<std::uint8_t> out(size, 0);
    for (auto const& [offset, value] : set)
        out[offset] = value;
    return out;
}

// Identify taking session 1, as the first HID feature report of a discovery: report id 0, command 3,
// parameter and address 0, payload CRC 0xF440, session word 0x8001 at payload offset 112.
inline std::vector<std::uint8_t> hidIdentifySession1()
{
    return bytes(137, {{1, 0x03}, {7, 0x40}, {8, 0xF4}, {9 + 112, 0x01}, {9 + 113, 0x80}});
}

// The same identify on a serial port: frame CRC 0x06DE in front, HID CRC field left 0.
inline std::vector<std::uint8_t> serialIdentifySession1()
{
    return bytes(139, {{0, 0xDE}, {1, 0x06}, {3, 0x03}, {11 + 112, 0x01}, {11 + 113, 0x80}});
}

// Commit of the firmware block at byte address 0x30100 with an all-zero payload: address low
// 0x8080 (word address 0x18080 cut to 16 bits), address high 1 (0x30100 >> 17), frame CRC 0x596B.
inline std::vector<std::uint8_t> serialCommitAt0x30100()
{
    return bytes(139, {{0, 0x6B}, {1, 0x59}, {3, 18}, {5, 0x80}, {6, 0x80}, {7, 0x01}});
}

// The second half of a block write, as a HID feature report: command 5, parameter 0x80 (the
// second half), address 0, payload CRC 0x039A over the block's bytes 128..255, which here are the
// values 128 to 255.
inline std::vector<std::uint8_t> hidSecondHalfOfABlock()
{
    std::vector<std::uint8_t> report = bytes(137, {{1, 0x05}, {2, 0x80}, {7, 0x9A}, {8, 0x03}});
    for (std::size_t i = 0; i < 128; ++i)
        report[9 + i] = static_cast<std::uint8_t>(128 + i);
    return report;
}

} // namespace golden
