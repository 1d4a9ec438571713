#pragma once

#include "kxapi/api/device/device_slot.h"

#include <cstdint>

namespace kxapi {

// Command codes (frame command byte) and reply codes of the controller protocol.
namespace command {
inline constexpr std::uint8_t erase_firmware = 1;
inline constexpr std::uint8_t erase_data = 2;
inline constexpr std::uint8_t identify = 3;
inline constexpr std::uint8_t write_half = 5; // also terminal data
inline constexpr std::uint8_t firmware_descriptor = 6;
inline constexpr std::uint8_t finalize_firmware = 7;
inline constexpr std::uint8_t data_descriptor = 8;
inline constexpr std::uint8_t finalize_data = 9;
inline constexpr std::uint8_t run = 13;
inline constexpr std::uint8_t commit_firmware_block = 18;
inline constexpr std::uint8_t commit_data_block = 20;
} // namespace command

namespace reply {
inline constexpr std::uint8_t acknowledged = 10;
inline constexpr std::uint8_t data = 12;
} // namespace reply

// How long the host waits before each look for a reply, per command.
namespace wait_ms {
inline constexpr unsigned erase_firmware = 2500;
inline constexpr unsigned erase_data = 2000;
inline constexpr unsigned identify = 3;
inline constexpr unsigned write_half = 3;
inline constexpr unsigned firmware_descriptor = 2503;
inline constexpr unsigned firmware_descriptor_old = 3;
inline constexpr unsigned finalize_firmware = 2500;
inline constexpr unsigned data_descriptor = 2003;
inline constexpr unsigned finalize_data = 1000;
inline constexpr unsigned run = 3;
inline constexpr unsigned commit_block = 20;
} // namespace wait_ms

// Parameter of the second half of a block write.
inline constexpr std::uint8_t kSecondHalf = 0x80;

// One command: the header is filled here, the payload must already be in the transfer frame. Sends
// once, then looks for the reply up to 3 times, each after waitMs. A reply repeating the command
// means "not finished": over HID the next look follows, over a serial port the command fails.
bool dev_exchange(kxapi_device_slot& slot, std::uint8_t code, std::uint8_t parameter,
                  std::uint32_t byteAddress, unsigned waitMs, std::uint8_t expectedReply);

} // namespace kxapi
