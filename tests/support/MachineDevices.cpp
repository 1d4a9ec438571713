/*
 * Overwrites the device library's path variables with names built from one stored folder, which
 * the two getters share.
 */
#include "MachineDevices.h"

#include "kxapi/api/device/ComPortPath.h"
#include "kxapi/api/device/HidapiBus.h"

#include <cstdlib>

std::string MachineDevices::folder;

void MachineDevices::putOutOfReach(std::string const& into)
{
    // Stored first, as absentPort and absentHid read it: with it still empty, port 3 would lead to
    // "/COM3".
    folder = into;
    for (unsigned port = 1; port <= kxapi::ComPortPath::lastPort; ++port)
        setenv(kxapi::ComPortPath::variable(port).c_str(), absentPort(port).c_str(), 1);
    // The final 1 replaces a value inherited from the caller's environment.
    setenv(kxapi::HidapiBus::pathsVariable, absentHid().c_str(), 1);
}

std::string MachineDevices::absentPort(unsigned port)
{
    return folder + "/COM" + std::to_string(port);
}

std::string MachineDevices::absentHid()
{
    return folder + "/hidraw";
}
