#pragma once

#include "kxapi/api/device/HidBus.h"

namespace kxapi {

// USB HID access through hidapi's hidraw backend. Only devices with the controllers' vendor and
// product ids are listed: nothing else is ever opened. The environment variable KXAPI_HID, when set
// and not empty, names the hidraw device paths to look at instead, separated by ':' (for example
// KXAPI_HID=/dev/hidraw3:/dev/kv-controller); the machine's other HID devices are then not looked
// at, and a named path is kept only when a controller answers there, as a listed one.
class HidapiBus : public HidBus {
public:
    static constexpr char const* pathsVariable = "KXAPI_HID";

    HidapiBus();

    std::vector<std::string> devicePaths() override;
    std::unique_ptr<HidDevice> open(std::string const& path) override;
};

} // namespace kxapi
