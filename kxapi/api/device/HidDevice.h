#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kxapi {

// One open USB HID device. Closing is destruction.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    virtual std::uint16_t vendorId() = 0;
    virtual std::uint16_t productId() = 0;
    // The manufacturer string in UTF-8; empty when the device has none or it cannot be read.
    virtual std::string manufacturer() = 0;

    // Feature reports, the report id in the first byte. sendFeature is true when the whole report
    // went out; getFeature returns the number of bytes read including the report id, or -1.
    virtual bool sendFeature(std::uint8_t const* report, std::size_t length) = 0;
    virtual int getFeature(std::uint8_t* report, std::size_t length) = 0;
};

} // namespace kxapi
