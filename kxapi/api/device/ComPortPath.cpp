/*
 * Resolves a port number to a path by asking the environment first and the range table second, so
 * a redirection also works for numbers outside the table.
 */
#include "kxapi/api/device/ComPortPath.h"

#include <cstdlib>

namespace kxapi {

namespace {

struct PortRange {
    unsigned first;
    unsigned last;
    char const* prefix;
};

// The ranges adjoin without overlapping, and device numbers restart at 0 in each: port 205 gives
// ttyACM5.
constexpr PortRange kRanges[] = {
    {1, ComPortPath::firstUsbPort - 1, "ttyS"},
    {ComPortPath::firstUsbPort, 199, "ttyUSB"},
    {200, ComPortPath::lastPort, "ttyACM"},
};

} // namespace

std::string ComPortPath::forPort(unsigned port, std::string const& deviceFolder)
{
    if (std::string path = redirection(port); !path.empty())
        return path;
    for (PortRange const& range : kRanges) {
        if (port >= range.first && port <= range.last)
            return deviceFolder + "/" + range.prefix + std::to_string(port - range.first);
    }
    return {};
}

std::string ComPortPath::redirection(unsigned port)
{
    char const* const path = std::getenv(variable(port).c_str());
    // A std::string must not be built from a null pointer, so an unset variable becomes the empty
    // string.
    return path ? path : "";
}

std::string ComPortPath::label(unsigned port)
{
    std::string const name = "COM" + std::to_string(port);
    std::string const path = forPort(port);
    return path.empty() ? name : name + " (" + path + ")";
}

} // namespace kxapi
