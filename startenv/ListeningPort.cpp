#include "startenv/ListeningPort.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr std::uint16_t vncDefaultPort = 5900;

// Binds and listens as Qt's TCP server does on the any-address, so that what refuses this socket
// refuses Qt's; 0 where it listens, else the error.
int listenError(int family, std::uint16_t port)
{
    int const socketFd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return errno;
    int const yes = 1;
    ::setsockopt(socketFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    int result = 0;
    if (family == AF_INET6) {
        int const no = 0;
        ::setsockopt(socketFd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        address.sin6_port = htons(port);
        result = ::bind(socketFd, reinterpret_cast<sockaddr const*>(&address), sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(port);
        result = ::bind(socketFd, reinterpret_cast<sockaddr const*>(&address), sizeof address);
    }
    if (result == 0)
        result = ::listen(socketFd, 1);
    int const error = result == 0 ? 0 : errno;
    ::close(socketFd);
    return error;
}

// The digits' value as Qt's QString::toInt gives it, 0 where it does not fit an int, then kept to
// 16 bits as Qt stores it in its port.
std::uint16_t portOfDigits(std::string const& digits)
{
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::string ListeningPort::whyNot(std::uint16_t port)
{
    int error = listenError(AF_INET6, port);
    // A machine without IPv6 has Qt listen on IPv4 alone.
    if (error == EAFNOSUPPORT)
        error = listenError(AF_INET, port);
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

std::uint16_t ListeningPort::ofVnc(std::string const& entry)
{
    std::uint16_t port = vncDefaultPort;
    std::size_t argumentStart = entry.find(':');
    while (argumentStart != std::string::npos) {
        std::size_t const argumentEnd = entry.find(':', argumentStart + 1);
        std::string const argument = entry.substr(argumentStart + 1, argumentEnd == std::string::npos
                                                                         ? std::string::npos
                                                                         : argumentEnd - argumentStart - 1);
        // Qt looks for "port=" and digits anywhere in the argument.
        for (std::size_t at = argument.find("port="); at != std::string::npos; at = argument.find("port=", at + 1)) {
            std::size_t digitsEnd = at + 5;
            while (digitsEnd < argument.size() && std::isdigit(static_cast<unsigned char>(argument[digitsEnd])))
                ++digitsEnd;
            if (digitsEnd > at + 5) {
                port = portOfDigits(argument.substr(at + 5, digitsEnd - at - 5));
                break;
            }
        }
        argumentStart = argumentEnd;
    }
    return port;
}
