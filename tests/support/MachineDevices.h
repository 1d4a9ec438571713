#pragma once

#include <string>

// Keeps the device library of a test program away from the devices of the machine: every serial
// port number its rule gives a path (KXAPI_COM<n>) and its USB HID discovery (KXAPI_HID) are
// pointed at paths in a folder that does not exist, so that a case that reaches for a controller
// it did not set up meets nothing, and no device node of the machine is opened. The programs a
// test starts inherit the variables. A case points a port elsewhere with RedirectedComPorts.
class MachineDevices {
public:
    // Points them into `folder`, which must not exist.
    static void putOutOfReach(std::string const& folder);

    // Where serial port `port` and the HID discovery lead after that.
    static std::string absentPort(unsigned port);
    static std::string absentHid();

private:
    static std::string folder;
};
