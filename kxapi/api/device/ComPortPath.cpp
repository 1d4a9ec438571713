#include "kxapi/api/device/ComPortPath.h"

#include <cstdlib>

namespace kxapi {

namespace {

struct PortRange {
    unsigned first;
    unsigned last;
    char const* prefix;
};

constexpr PortRange kRanges[] = {
    {1, 99, "/dev/ttyS"},
    {100, 199, "/dev/ttyUSB"},
    {200, 299, "/dev/ttyACM"},
};

} // namespace

std::string ComPortPath::forPort(unsigned port)
{
    std::string overrideName = "KXAPI_COM" + std::to_string(port);
    if (char const* path = std::getenv(overrideName.c_str()); path && *path)
        return path;
    for (PortRange const& range : kRanges) {
        if (port >= range.first && port <= range.last)
            return range.prefix + std::to_string(port - range.first);
    }
    return {};
}

std::string ComPortPath::label(unsigned port)
{
    std::string const name = "COM" + std::to_string(port);
    std::string const path = forPort(port);
    return path.empty() ? name : name + " (" + path + ")";
}

} // namespace kxapi
