#pragma once

#include <array>
#include <cstdint>

// One command or reply as the emulated controller sees it, without the transport's framing.
struct EmulatorMessage {
    std::uint8_t command = 0;
    std::uint8_t parameter = 0;
    std::uint32_t byteAddress = 0;
    std::array<std::uint8_t, 128> payload{};
};
