#pragma once

#include "kxapi/api/device/HidBus.h"

namespace kxapi {

// USB HID access through hidapi's hidraw backend. Only devices with the controllers' vendor and
// product ids are listed: nothing else is ever opened.
class HidapiBus : public HidBus {
public:
    HidapiBus();

    std::vector<std::string> devicePaths() override;
    std::unique_ptr<HidDevice> open(std::string const& path) override;
};

} // namespace kxapi
