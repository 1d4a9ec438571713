#include "RedirectedComPorts.h"

#include <cstdlib>

namespace {

constexpr unsigned kLastPort = 299;

} // namespace

RedirectedComPorts::RedirectedComPorts(std::string const& folder,
                                       std::map<unsigned, std::string> const& ports)
{
    for (unsigned port = 1; port <= kLastPort; ++port) {
        std::string const variable = "KXAPI_COM" + std::to_string(port);
        char const* const before = std::getenv(variable.c_str());
        saved.emplace_back(variable, before ? std::optional<std::string>(before) : std::nullopt);
        auto const given = ports.find(port);
        std::string const path =
            given != ports.end() ? given->second : folder + "/absent-port-" + std::to_string(port);
        setenv(variable.c_str(), path.c_str(), 1);
    }
}

RedirectedComPorts::~RedirectedComPorts()
{
    for (auto const& [variable, before] : saved) {
        if (before)
            setenv(variable.c_str(), before->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
}
