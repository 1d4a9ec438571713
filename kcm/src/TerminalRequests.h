#pragma once

#include "Device.h"

#include <array>
#include <cstddef>

// The requests the monitor writes to the controller's terminal channel, 27 bytes each (header
// n = 13), multi-byte numbers little-endian.
namespace TerminalRequests {

constexpr std::size_t kRequestSize = 27;
using Request = std::array<quint8, kRequestSize>;

constexpr quint8 kConfigurationHeader = 0xD5;
constexpr quint8 kFrameHeader = 0xD1;
constexpr quint8 kCanChannel = 0;
constexpr quint8 kLinChannel = 4;
// Sent with a LIN mode whose option (auto-baud) is off.
constexpr quint32 kLinFixedRateBit = 0x2000;
constexpr std::size_t kMaxDataBytes = 8;

Request busMode(quint32 mode, bool option, quint8 enable, bool lin);
Request clearFilters();
// `index` counts from 0.
Request addFilter(quint32 index, quint32 value);
// At most eight data bytes go out; the length field has room for no more.
Request frame(Device::Frame const& frame);

} // namespace TerminalRequests
