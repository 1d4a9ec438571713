#pragma once

#include "kxapi/api/device/ComPorts.h"

#include <QString>

#include <vector>

namespace kxsfx {

// The serial ports of the machine that the user may choose, by the port numbers of the device
// library, each shown as the environment shows it, with its device beside ("COM7 (/dev/ttyS6)"):
// the UARTs that exist (/dev/ttyS*), the USB serial adapters (/dev/ttyUSB*, /dev/ttyACM*), and
// every port that KXAPI_COM<n> points elsewhere, in port-number order: the ports the device
// library offers (kxapi::ComPorts), which the environment's port chooser offers too.
struct SerialPort {
    QString text;
    unsigned number = 0;
};

class SerialPorts {
public:
    // False when the device folder cannot be read.
    static bool list(std::vector<SerialPort>& ports,
                     kxapi::ComPortProbe const& probe = kxapi::ComPorts::system());
};

} // namespace kxsfx
