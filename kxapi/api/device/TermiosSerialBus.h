#pragma once

#include "kxapi/api/device/SerialBus.h"

namespace kxapi {

// Serial ports of Linux through termios (real ports, USB serial adapters, pseudo-terminals).
class TermiosSerialBus : public SerialBus {
public:
    std::unique_ptr<SerialLine> open(std::string const& path) override;
};

} // namespace kxapi
