#pragma once

#include <cstddef>
#include <cstdint>

namespace kxapi {

// The one transfer frame of the library: every command is built in it, sent from it and answered
// into it. 139 bytes, little-endian:
//   0  uint16  serial CRC (serial transport: CRC-16 over bytes 3..138)
//   2  uint8   HID report id, always 0
//   3  uint8   command or reply code
//   4  uint8   parameter
//   5  uint16  address low  ((byte address / 2) & 0xFFFF)
//   7  uint16  address high (byte address >> 17)
//   9  uint16  HID CRC (HID transport: CRC-16 over the payload)
//   11 128     payload
// HID moves bytes 2..138 as one feature report; the serial port moves all 139.
struct kxapi_frame {
    static constexpr std::size_t kSize = 139;
    static constexpr std::size_t kHidReportOffset = 2;
    static constexpr std::size_t kHidReportSize = 137;
    static constexpr std::size_t kSerialCrcOffset = 0;
    static constexpr std::size_t kSerialCoveredOffset = 3;
    static constexpr std::size_t kReportIdOffset = 2;
    static constexpr std::size_t kCommandOffset = 3;
    static constexpr std::size_t kParameterOffset = 4;
    static constexpr std::size_t kAddressLowOffset = 5;
    static constexpr std::size_t kAddressHighOffset = 7;
    static constexpr std::size_t kHidCrcOffset = 9;
    static constexpr std::size_t kPayloadOffset = 11;
    static constexpr std::size_t kPayloadSize = 128;

    std::uint8_t bytes[kSize];

    std::uint8_t command() const { return bytes[kCommandOffset]; }
    std::uint8_t parameter() const { return bytes[kParameterOffset]; }
    std::uint8_t* payload() { return bytes + kPayloadOffset; }
    std::uint8_t const* payload() const { return bytes + kPayloadOffset; }

    // Fills the header of a command: code, parameter and the split byte address.
    void setHeader(std::uint8_t command, std::uint8_t parameter, std::uint32_t byteAddress);
    void clear();
};

// The library's frame.
kxapi_frame& transfer_frame();

} // namespace kxapi
