#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kxapi {

// Where the serial ports are looked for: the folder of the rule's device files, whether a path is
// a character device, and whether a UART stands behind one (which opens it). The program looks at
// /dev and asks the kernel; tests give their own folder and answers, so that no test opens a
// device of the machine.
struct ComPortProbe {
    std::string deviceFolder;
    std::function<bool(std::string const&)> isDevice;
    std::function<bool(std::string const&)> hasUart;
};

// The serial ports a user may choose, by the numbers the library opens them under (ComPortPath),
// in number order. The kernel keeps a node for every 8250 port it reserves, so a built-in port
// counts only with a UART behind it; a USB serial adapter's node exists only while the adapter is
// plugged in, and is not opened to find out; a port KXAPI_COM<n> points elsewhere is opened at
// that path whatever it is, so any character device there counts.
class ComPorts {
public:
    // False, with no ports, when the device folder cannot be read.
    static bool list(std::vector<unsigned>& ports, ComPortProbe const& probe = system());

    // /dev, stat and TIOCGSERIAL.
    static ComPortProbe system();
};

} // namespace kxapi
