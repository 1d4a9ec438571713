#pragma once

#include "kxapi/api/device/SerialLine.h"

#include <memory>
#include <string>

namespace kxapi {

// Opens serial ports by device path.
class SerialBus {
public:
    virtual ~SerialBus() = default;

    // Opens and sets up the port, both directions flushed; null when it cannot be opened, is held by
    // someone else, or is not a serial port.
    virtual std::unique_ptr<SerialLine> open(std::string const& path) = 0;
};

} // namespace kxapi
