/*
 * Takes the port numbers from the device library and pairs each with its label, keeping their
 * order; a failed listing leaves the caller's vector empty.
 */
#include "SerialPorts.h"

#include "kxapi/api/device/ComPortPath.h"

namespace kxsfx {

bool SerialPorts::list(std::vector<SerialPort>& ports, kxapi::ComPortProbe const& probe)
{
    ports.clear();
    std::vector<unsigned> numbers;
    if (!kxapi::ComPorts::list(numbers, probe))
        return false;
    for (unsigned const port : numbers)
        ports.push_back(SerialPort{QString::fromStdString(kxapi::ComPortPath::label(port)), port});
    return true;
}

} // namespace kxsfx
