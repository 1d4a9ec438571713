#pragma once

#include "tests/kxapi/device/emulator/EmulatorMessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The controller's side of the frame format, written apart from the library's so that the two check
// each other: a HID feature report (137 bytes, report id first, CRC over the payload) and a serial
// frame (139 bytes, CRC over bytes 3..138 in front).
class FrameCodec {
public:
    static constexpr std::size_t kHidReportSize = 137;
    static constexpr std::size_t kSerialFrameSize = 139;

    static std::uint16_t crc16(std::uint8_t const* bytes, std::size_t length);

    static std::array<std::uint8_t, kHidReportSize> hidReport(EmulatorMessage const& message,
                                                              bool corruptCrc);
    // Null when the length, the report id or the payload CRC is wrong.
    static std::optional<EmulatorMessage> fromHidReport(std::uint8_t const* report, std::size_t length);

    static std::array<std::uint8_t, kSerialFrameSize> serialFrame(EmulatorMessage const& message,
                                                                  bool corruptCrc);
    // Null when the length or the frame CRC is wrong.
    static std::optional<EmulatorMessage> fromSerialFrame(std::uint8_t const* frame, std::size_t length);

    // Overwrites the bytes with junk, the same for the same seed.
    static void fillWithJunk(std::uint8_t* bytes, std::size_t length, std::uint32_t seed);
};
