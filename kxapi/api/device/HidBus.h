#pragma once

#include "kxapi/api/device/HidDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace kxapi {

// Lists and opens USB HID devices.
class HidBus {
public:
    virtual ~HidBus() = default;

    // Paths of the present HID devices that may be controllers, in a stable order.
    virtual std::vector<std::string> devicePaths() = 0;
    // Opens a device for reading and writing; null when that fails.
    virtual std::unique_ptr<HidDevice> open(std::string const& path) = 0;
};

} // namespace kxapi
