#pragma once

#include "kxapi/api/device/HidBus.h"
#include "kxapi/api/device/HidrawSysfs.h"

#include <string>

namespace kxapi {

// USB HID access through hidapi's hidraw backend. Only devices with the controllers' vendor and
// product ids are listed, and only a hidraw device whose ids the kernel's sysfs shows as theirs is
// opened: nothing else is ever opened. The environment variable KXAPI_HID, when set and not empty,
// names the hidraw device paths to look at instead, separated by ':' (for example
// KXAPI_HID=/dev/hidraw3:/dev/kv-controller); the machine's other HID devices are then not looked
// at, and a named path is kept only when a controller answers there, as a listed one.
class HidapiBus : public HidBus {
public:
    static constexpr char const* pathsVariable = "KXAPI_HID";

    // The kernel's sysfs is read at `sysfsRoot`; a test gives a folder with device entries of its own.
    explicit HidapiBus(std::string sysfsRoot = "/sys");

    std::vector<std::string> devicePaths() override;
    std::unique_ptr<HidDevice> open(std::string const& path) override;

private:
    HidrawSysfs sysfs;
};

} // namespace kxapi
