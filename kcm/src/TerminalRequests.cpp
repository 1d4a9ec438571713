/*
 * Each builder starts from a zero-filled array and sets only its own bytes, so every byte left
 * alone goes out as 0. The two filter requests share one layout and differ in the command number
 * and in whether index and value carry anything. Nothing is sent here; the finished array is
 * returned by value.
 */
#include "TerminalRequests.h"

#include <algorithm>

namespace TerminalRequests {

namespace {

constexpr quint16 kClearFiltersCommand = 2;
constexpr quint16 kAddFilterCommand = 1;

void putLittleEndian32(Request& request, std::size_t offset, quint32 value)
{
    for (std::size_t i = 0; i < 4; ++i)
        request[offset + i] = static_cast<quint8>(value >> (8 * i));
}

void putLittleEndian16(Request& request, std::size_t offset, quint16 value)
{
    request[offset] = static_cast<quint8>(value);
    request[offset + 1] = static_cast<quint8>(value >> 8);
}

Request filterRequest(quint32 index, quint32 value, quint16 command)
{
    Request request{};
    request[0] = kConfigurationHeader;
    request[1] = kCanChannel;
    request[2] = 1;
    putLittleEndian32(request, 3, index);
    putLittleEndian32(request, 7, value);
    putLittleEndian16(request, 11, command);
    return request;
}

} // namespace

Request busMode(quint32 mode, bool option, quint8 enable, bool lin)
{
    Request request{};
    request[0] = kConfigurationHeader;
    request[1] = lin ? kLinChannel : kCanChannel;
    request[2] = enable;
    // The extra bit goes in only for LIN with the option off: mode 0x1460 becomes 0x3460. A CAN
    // mode passes unchanged whatever the option.
    putLittleEndian32(request, 3, lin && !option ? mode | kLinFixedRateBit : mode);
    request[13] = option ? 1 : 0;
    return request;
}

Request clearFilters()
{
    return filterRequest(0, 0, kClearFiltersCommand);
}

Request addFilter(quint32 index, quint32 value)
{
    return filterRequest(index, value, kAddFilterCommand);
}

Request frame(Device::Frame const& frame)
{
    Request request{};
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(frame.data.size()), kMaxDataBytes);
    request[0] = kFrameHeader;
    putLittleEndian32(request, 1, frame.id);
    // The length is at most 8 and stays below bit 4, so the flags cannot disturb it: an extended
    // frame with 8 bytes gives 0x28.
    request[5] = static_cast<quint8>(length | (frame.rtr ? 0x10 : 0) | (frame.eff ? 0x20 : 0));
    std::copy_n(frame.data.constData(), length, request.begin() + 7);
    return request;
}

} // namespace TerminalRequests
