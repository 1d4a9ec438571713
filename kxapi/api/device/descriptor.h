#pragma once

#include <cstddef>
#include <cstdint>

// The 128-byte descriptor a controller returns in the payload of an identify reply (little-endian).
// The host keeps bytes 0..119.
namespace kxapi::descriptor {

inline constexpr std::size_t kKeptSize = 120;
inline constexpr std::size_t kCrcCoveredSize = 118;

inline constexpr std::size_t sw_timestamp = 0;   // int32 seconds since 1970, then its sign extension
inline constexpr std::size_t sw_start = 8;       // uint32, in 16-bit words
inline constexpr std::size_t sw_end = 12;        // uint32, last word
inline constexpr std::size_t sw_data_start = 16; // uint32
inline constexpr std::size_t sw_id = 24;         // uint16, bit 15: special firmware
inline constexpr std::size_t sw_version = 26;    // uint16 BCD, major in the high byte
inline constexpr std::size_t sw_crc = 28;        // uint16
inline constexpr std::size_t sw_flags = 30;      // uint16, bit 0 host-written, bit 1 hash, bit 2 none
inline constexpr std::size_t sw_hash = 32;       // 16 bytes
inline constexpr std::size_t sw_hash_size = 16;
inline constexpr std::size_t prog_dat_timestamp = 48; // as sw_timestamp
inline constexpr std::size_t data_size = 56;          // uint32, in 16-bit words
inline constexpr std::size_t data_flags = 60;         // uint16, bit 0 host-written, bit 2 none
inline constexpr std::size_t hw_id = 88;              // uint32 serial number, also the production time
inline constexpr std::size_t rom_size_total = 96;     // uint32
inline constexpr std::size_t device_type = 100;       // uint16 model code
inline constexpr std::size_t hw_vendor_id = 102;      // uint16
inline constexpr std::size_t hw_version = 104;        // uint16
inline constexpr std::size_t sw_write_count = 106;    // uint16
inline constexpr std::size_t data_write_count = 108;  // uint16
inline constexpr std::size_t session_id = 110;        // uint16 session the device holds
inline constexpr std::size_t session_word = 112;      // uint16, identify requests only
inline constexpr std::size_t crc = 118;               // uint16 CRC-16 of bytes 0..117

// Bits of the flags words: the host's flag, a hash given (firmware only), the area empty.
inline constexpr std::uint16_t kFlagHostWritten = 1u << 0;
inline constexpr std::uint16_t kFlagHash = 1u << 1;
inline constexpr std::uint16_t kFlagNone = 1u << 2;

} // namespace kxapi::descriptor

namespace kxapi {

// The serial-port models (0x300, 0x350, 0x400, 0x450, 0x470), which the protocol treats apart.
bool is_old_device_code(std::uint16_t deviceType);

// The target number of a device type code; 0 when the code is no known model.
int target_from_device_type(std::uint16_t deviceType);

// Targets of the serial-port models.
bool target_is_com(unsigned target);

} // namespace kxapi
