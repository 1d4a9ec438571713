#pragma once

#include "device/Device.h"

#include <QString>

#include <cstdint>
#include <vector>

struct kxapi_device;

// A text of the device library: its length first, then the text into a buffer of that many zero
// bytes and a terminating one, decoded as UTF-8 up to the first zero. The caller holds the lock.
template <class LengthCall, class TextCall>
QString libraryText(kxapi_device const* record, LengthCall lengthOf, TextCall textOf)
{
    std::int32_t length = 0;
    Device::checkError(lengthOf(&length, record));
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    Device::checkError(textOf(buffer.data(), record));
    buffer.back() = '\0';
    return QString::fromUtf8(buffer.data());
}
