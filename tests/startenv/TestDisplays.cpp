#include "TestDisplays.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int xPortBase = 6000;
// Xvfb takes about a second to start, several on a loaded machine under the sanitizers.
constexpr int serverStartMs = 30000;
constexpr int serverEndMs = 10000;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool canBindTcp(int port)
{
    int const fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in const address = loopback(port);
    bool const bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

// The X client library tries the display's abstract socket first.
bool canBindAbstract(int number)
{
    std::string const name = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    socklen_t const length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool const bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr const*>(&address), length) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

// The program file of `name` on PATH, found before a fork, after which the child only execs.
std::string onPath(char const* name)
{
    char const* const path = std::getenv("PATH");
    std::string const folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t const end = std::min(folders.find(':', start), folders.size());
        std::string const candidate = folders.substr(start, end - start) + '/' + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

} // namespace

int freeXDisplayNumber(int from)
{
    for (int number = from; number < from + 1000; ++number) {
        if (canBindTcp(xPortBase + number) && canBindAbstract(number))
            return number;
    }
    return -1;
}

SilentXDisplay::SilentXDisplay()
{
    _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_socket, 16) != 0 || getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    int const port = ntohs(address.sin_port);
    if (port > xPortBase)
        _name = "127.0.0.1:" + std::to_string(port - xPortBase);
}

SilentXDisplay::~SilentXDisplay()
{
    if (_socket >= 0)
        close(_socket);
}

AnsweringXDisplay::AnsweringXDisplay()
{
    std::string const program = onPath("Xvfb");
    int told[2];
    if (program.empty() || pipe2(told, O_CLOEXEC) != 0)
        return;
    int const quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t const parent = getpid();
    _server = fork();
    if (_server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The server tells its number on descriptor 3.
        if (told[1] == 3)
            fcntl(3, F_SETFD, 0);
        else
            dup2(told[1], 3);
        // Without -noreset the server starts over each time its last client leaves, and refuses
        // the connections that come meanwhile: on a loaded machine, the next case's.
        char const* const argv[] = {"Xvfb",      "-displayfd", "3",         "-nolock",    "-noreset",
                                    "-nolisten", "unix",       "-nolisten", "local",      "-listen",
                                    "tcp",       "-screen",    "0",         "320x240x24", nullptr};
        execv(program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    close(told[1]);
    if (quiet >= 0)
        close(quiet);
    std::string digits;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(serverStartMs);
    while (_server > 0 && digits.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd entry{told[0], POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(told[0], &c, 1) != 1)
            break;
        digits += c;
    }
    close(told[0]);
    if (digits.find('\n') == std::string::npos)
        return;
    _number = std::atoi(digits.c_str());
    _name = "127.0.0.1:" + std::to_string(_number);
}

AnsweringXDisplay::~AnsweringXDisplay()
{
    if (_server <= 0)
        return;
    kill(_server, SIGTERM);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(serverEndMs);
    while (waitpid(_server, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(_server, SIGKILL);
            waitpid(_server, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ListeningSocket::ListeningSocket(std::string const& path)
    : _path(path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    _socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket >= 0 && (bind(_socket, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0 ||
                         listen(_socket, 16) != 0)) {
        close(_socket);
        _socket = -1;
    }
}

ListeningSocket::~ListeningSocket()
{
    if (_socket < 0)
        return;
    close(_socket);
    unlink(_path.c_str());
}

NamedDisplays::NamedDisplays(std::string runtimeFolder)
    : _runtimeFolder(std::move(runtimeFolder))
{
}

NamedDisplays::~NamedDisplays() = default;

std::string NamedDisplays::resolve(std::string value)
{
    auto const replace = [&value](std::string const& placeholder, auto&& name) {
        for (std::size_t at = value.find(placeholder); at != std::string::npos; at = value.find(placeholder))
            value.replace(at, placeholder.size(), name());
    };
    replace("<free-x>", [this] {
        if (_free.empty())
            _free = ":" + std::to_string(freeXDisplayNumber(4099));
        return _free;
    });
    replace("<silent-x>", [this] {
        if (!_silent)
            _silent = std::make_unique<SilentXDisplay>();
        if (_silent->name().empty())
            _missing = "no port for a silent display";
        return _silent->name();
    });
    replace("<answering-x>", [this] {
        if (!_answering)
            _answering = std::make_unique<AnsweringXDisplay>();
        if (_answering->name().empty())
            _missing = "Xvfb did not start";
        return _answering->name();
    });
    replace("<compositor>", [this] {
        std::string const name = "wayland-kavr-test";
        if (!_compositor)
            _compositor = std::make_unique<ListeningSocket>(_runtimeFolder + "/" + name);
        if (!_compositor->listens())
            _missing = "no socket can listen in " + _runtimeFolder + " (the path is longer than a socket's)";
        return name;
    });
    return value;
}
