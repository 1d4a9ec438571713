#pragma once

#include <string>

namespace kxapi {

// The library's callers name serial ports by number, as "COM%1" is named elsewhere. On Linux a port
// number stands for a device path:
//
//   1 ..  99   /dev/ttyS<n - 1>      (COM1 is /dev/ttyS0)
//   100 .. 199 /dev/ttyUSB<n - 100>  (USB serial adapters)
//   200 .. 299 /dev/ttyACM<n - 200>  (USB modem-class serial devices)
//
// The environment variable KXAPI_COM<n> (for example KXAPI_COM7=/dev/pts/4), when set and not empty,
// points port n at any path instead, whatever the number.
class ComPortPath {
public:
    // The first USB serial adapter's number and the highest number the rule gives a path.
    static constexpr unsigned firstUsbPort = 100;
    static constexpr unsigned lastPort = 299;

    // The name of the variable that points port n elsewhere: "KXAPI_COM<n>".
    static std::string variable(unsigned port) { return "KXAPI_COM" + std::to_string(port); }

    // The path of port n; empty when the number stands for no device. The rule's paths lie in
    // `deviceFolder`, which only tests change.
    static std::string forPort(unsigned port, std::string const& deviceFolder = "/dev");
    // The path KXAPI_COM<n> points port n at; empty when the variable is unset or empty.
    static std::string redirection(unsigned port);
    // How a user is shown port n: its name with the path beside it ("COM7 (/dev/ttyS6)"), the name
    // alone when the number stands for no device.
    static std::string label(unsigned port);
};

} // namespace kxapi
