#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

// Makes a socket file nobody listens on at `path`; whether it was made. The address reaches the
// folder through a descriptor of it: an address holds at most 107 bytes of path, and a case's
// folder may lie deeper than that, as in a checkout at a long path. The socket is closed once
// bound, its file stays.
inline bool makeSocketFile(std::string const& path)
{
    std::size_t const slash = path.rfind('/');
    std::string const folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string const name = slash == std::string::npos ? path : path.substr(slash + 1);
    int const folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int const socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string const reached = "/proc/self/fd/" + std::to_string(folder) + '/' + name;
    bool const fits = folder >= 0 && socket >= 0 && reached.size() < sizeof(address.sun_path);
    if (fits)
        std::memcpy(address.sun_path, reached.c_str(), reached.size());
    bool const bound = fits && ::bind(socket, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) == 0;
    if (socket >= 0)
        ::close(socket);
    if (folder >= 0)
        ::close(folder);
    return bound;
}
