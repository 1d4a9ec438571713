#include "MachineNetwork.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// A path as the value of a D-Bus address: every byte but the few the address syntax leaves as they
// are is written %XX, so that a comma, semicolon or equals sign of the test home's path stays part
// of the path.
std::string busAddressValue(std::string const& path)
{
    std::string value;
    for (unsigned char const c : path) {
        if (std::isalnum(c) || std::strchr("-_/.\\*", c)) {
            value += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            value += escaped;
        }
    }
    return value;
}

} // namespace

void MachineNetwork::putOutOfReach(std::string const& absentBus)
{
    // Bound and never listened on: a connection to the port is refused at once. Kept open, and
    // out of the programs started, until the program ends.
    int const refusing = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (refusing < 0 || bind(refusing, reinterpret_cast<sockaddr const*>(&address), length) != 0 ||
        getsockname(refusing, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("test home: no loopback port for the refusing proxy");
        std::exit(2);
    }
    std::string const proxy = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    for (char const* variable : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY",
                                 "HTTPS_PROXY", "FTP_PROXY", "ALL_PROXY"})
        setenv(variable, proxy.c_str(), 1);
    for (char const* variable : {"no_proxy", "NO_PROXY"})
        setenv(variable, "127.0.0.1,localhost", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + busAddressValue(absentBus)).c_str(), 1);
}
