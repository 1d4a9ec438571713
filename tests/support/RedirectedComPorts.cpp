/*
 * Sets or unsets the ports' variables through one EnvironmentValues member, leaving out ports with
 * an empty path.
 */
#include "RedirectedComPorts.h"

#include "kxapi/api/device/ComPortPath.h"

RedirectedComPorts::RedirectedComPorts(std::map<unsigned, std::string> const& ports)
{
    for (auto const& [port, path] : ports) {
        if (!path.empty())
            variables.set(kxapi::ComPortPath::variable(port), path);
    }
}

RedirectedComPorts RedirectedComPorts::byTheRule(std::vector<unsigned> const& ports)
{
    return RedirectedComPorts(ports, ByTheRule{});
}

// The tag tells this constructor from the public one; nullopt leaves the variable unset while the
// object lives.
RedirectedComPorts::RedirectedComPorts(std::vector<unsigned> const& ports, ByTheRule)
{
    for (unsigned const port : ports)
        variables.set(kxapi::ComPortPath::variable(port), std::nullopt);
}
