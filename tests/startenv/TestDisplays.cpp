/*
 * Turns placeholders in a test's values into the names of displays made on demand: idle listening
 * sockets, Xvfb processes or a number that nothing holds. NamedDisplays::resolve drives it,
 * building each display at its first placeholder and keeping it, so later values name the same
 * one. A display number is checked by binding its TCP port and abstract socket and letting both
 * go, so it is not reserved; the server start copes by trying further numbers. A socket or server
 * that cannot be made leaves its object without a name, port or socket, which resolve turns into
 * the reason that missing() returns.
 */
#include "TestDisplays.h"

#include <QDir>
#include <QFile>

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
#include <random>
#include <thread>
#include <vector>

namespace {

// Display n listens on TCP port 6000 + n: display 200 on port 6200.
constexpr int xPortBase = 6000;
// Xvfb takes about a second to start, several on a loaded machine under the sanitizers.
constexpr int serverStartMs = 30000;
// How long stop() waits after SIGTERM before it sends SIGKILL.
constexpr int serverEndMs = 10000;
// Where the numbers of the tests' servers begin, above those of a desktop's and of ssh's
// forwardings (10 and up).
constexpr int firstServerNumber = 200;
constexpr int serverAttempts = 8;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds and closes at once, so the port is free again on return and another program may still take
// it before the caller does. A socket that cannot be created counts as a taken port.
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
    // The first byte of sun_path stays zero, which is what puts the name in Linux's abstract
    // namespace instead of the file system.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // Every byte within the length is part of an abstract name, so the unused tail must be left
    // out: for display 200 the name has 19 bytes and the length is 2 + 1 + 19 = 22.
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
    // For "/usr/bin:/bin" the first entry ends at 8 and the second, starting at 9, at the size 13;
    // start then becomes 14 and the loop ends. An empty entry is passed over, not read as the
    // current folder.
    while (start <= folders.size()) {
        std::size_t const end = std::min(folders.find(':', start), folders.size());
        std::string const candidate = folders.substr(start, end - start) + '/' + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

// Takes every connection waiting on the listening socket `fd` off its queue; how many there were.
int takeWaitingConnections(int fd)
{
    int taken = 0;
    // The socket must be non-blocking: an empty queue then makes accept4 fail and ends the loop,
    // where a blocking one would wait for the next client. A descriptor of -1 fails at once and
    // gives 0.
    for (int connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); connection >= 0;
         connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) {
        close(connection);
        ++taken;
    }
    return taken;
}

// An X authority file of one cookie, in the test's temporary folder, as the server's -auth takes
// it: each entry its family, address, display number, name and data, each but the family after
// its length, in two bytes of network order. Its path; empty where it could not be written.
std::string writeCookieFile()
{
    std::string path = QFile::encodeName(QDir::tempPath()).toStdString() + "/kavr-x-cookie-XXXXXX";
    // mkostemp writes the name it chose over the X's in `path`, so `path` names the real file from
    // here on.
    int const fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string entry;
    // Appends a field after its length, high byte first: "kavr" becomes the bytes 0, 4 and its
    // four letters.
    auto const counted = [&entry](std::string const& field) {
        entry += static_cast<char>(field.size() >> 8);
        entry += static_cast<char>(field.size() & 0xff);
        entry += field;
    };
    // FamilyLocal: the server takes the cookie whatever the address.
    entry += '\x01';
    entry += '\x00';
    counted("kavr");
    counted("0");
    counted("MIT-MAGIC-COOKIE-1");
    std::random_device random;
    std::string cookie;
    while (cookie.size() < 16)
        cookie += static_cast<char>(random() & 0xff);
    counted(cookie);
    // A short write counts as a failure, and the partial file is removed below so that no server
    // is started with half an entry.
    bool const written = write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
    close(fd);
    if (written)
        return path;
    unlink(path.c_str());
    return std::string();
}

} // namespace

int freeXDisplayNumber(int from)
{
    for (int number = from; number < from + 1000; ++number) {
        std::string const socketFile = "/tmp/.X11-unix/X" + std::to_string(number);
        std::string const lockFile = "/tmp/.X" + std::to_string(number) + "-lock";
        // The file checks come first, so sockets are opened only for numbers that have neither
        // file.
        if (access(socketFile.c_str(), F_OK) != 0 && access(lockFile.c_str(), F_OK) != 0 &&
            canBindTcp(xPortBase + number) && canBindAbstract(number))
            return number;
    }
    return -1;
}

ShortFolderPath::ShortFolderPath(std::string const& folder)
    : _folder(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    // The path names this process by its id, not as "self": a child would look up "self" among its
    // own descriptors, where O_CLOEXEC has closed this one after an exec.
    if (_folder >= 0)
        _path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(_folder);
}

ShortFolderPath::~ShortFolderPath()
{
    if (_folder >= 0)
        close(_folder);
}

SilentXDisplay::SilentXDisplay()
{
    _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_socket, 16) != 0 || getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    int const port = ntohs(address.sin_port);
    // A client adds 6000 to the display number, so port 41234 is named as display 35234. A port of
    // 6000 or below has no usable number and leaves the name empty.
    if (port > xPortBase)
        _name = "127.0.0.1:" + std::to_string(port - xPortBase);
}

SilentXDisplay::~SilentXDisplay()
{
    if (_socket >= 0)
        close(_socket);
}

int SilentXDisplay::connectionsTaken()
{
    // The count is kept across calls: two connections and later one more give 2, then 3.
    _taken += takeWaitingConnections(_socket);
    return _taken;
}

AnsweringXDisplay::AnsweringXDisplay(Access access)
{
    std::string const program = onPath("Xvfb");
    if (program.empty())
        return;
    if (access == Access::ByCookie) {
        _cookieFile = writeCookieFile();
        if (_cookieFile.empty())
            return;
    }
    // Another test program may take the number between the look and the server's start: the
    // server then ends, and the next number is tried.
    int number = freeXDisplayNumber(firstServerNumber);
    for (int attempt = 0; attempt < serverAttempts && number >= 0; ++attempt) {
        if (start(program, number)) {
            _number = number;
            _name = "127.0.0.1:" + std::to_string(number);
            return;
        }
        number = freeXDisplayNumber(number + 1);
    }
}

bool AnsweringXDisplay::start(std::string const& program, int number)
{
    int told[2];
    // Close-on-exec keeps both pipe ends out of the server except for the copy made on descriptor
    // 3, and out of other programs the test starts.
    if (pipe2(told, O_CLOEXEC) != 0)
        return false;
    std::string const display = ":" + std::to_string(number);
    std::vector<char const*> argv{"Xvfb", display.c_str(), "-displayfd", "3", "-nolock", "-noreset", "-nolisten",
                                  "unix", "-nolisten", "local", "-listen", "tcp", "-screen", "0", "320x240x24"};
    if (!_cookieFile.empty()) {
        argv.push_back("-auth");
        argv.push_back(_cookieFile.c_str());
    }
    argv.push_back(nullptr);
    int const quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Read before the fork, so that the child can tell whether its parent is still the same.
    pid_t const parent = getpid();
    _server = fork();
    if (_server == 0) {
        // The kernel sends this signal when the thread that forked ends, so the object must be
        // made on a thread that outlives it. The parent may have died before this call took
        // effect, hence the check that follows.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The server tells its number on descriptor 3 once it takes connections.
        if (told[1] == 3)
            fcntl(3, F_SETFD, 0);
        else
            dup2(told[1], 3);
        // Without -noreset the server starts over each time its last client leaves, and refuses
        // the connections that come meanwhile: on a loaded machine, the next case's.
        execv(program.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    // The parent must drop its write end: only then does the read below see the end of the pipe
    // when the server dies early, instead of waiting out the whole deadline.
    close(told[1]);
    if (quiet >= 0)
        close(quiet);
    std::string digits;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(serverStartMs);
    // Reads up to the newline after the number, "200\n" for display 200. A failed fork leaves
    // _server at -1, so nothing is read and the start fails.
    while (_server > 0 && digits.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd entry{told[0], POLLIN, 0};
        // The wait is cut into steps of 100 ms so that the deadline is checked even when the
        // server stays silent.
        if (poll(&entry, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(told[0], &c, 1) != 1)
            break;
        digits += c;
    }
    close(told[0]);
    if (digits.find('\n') != std::string::npos)
        return true;
    // Ends and reaps a server that was too slow or already gone, so that the next attempt can
    // reuse _server.
    stop();
    return false;
}

AnsweringXDisplay::~AnsweringXDisplay()
{
    stop();
    // Removed only after stop(), so the file is there for as long as the server runs.
    if (!_cookieFile.empty())
        unlink(_cookieFile.c_str());
}

void AnsweringXDisplay::stop()
{
    if (_server <= 0)
        return;
    kill(_server, SIGTERM);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(serverEndMs);
    // Zero means the server is still running; its process id or an error ends the loop. After
    // SIGKILL the wait may block, since the signal cannot be ignored.
    while (waitpid(_server, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(_server, SIGKILL);
            waitpid(_server, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Makes a second stop() do nothing, as the system may give the reaped id to another process.
    _server = -1;
}

ListeningSocket::ListeningSocket(std::string const& path)
    : _path(path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Linux also takes a path that fills the whole field without its end, which no client names.
    if (path.size() > sizeof(address.sun_path))
        return;
    // Copies no terminator: up to 107 bytes, the zeroed field supplies it; at 108 there is no room
    // for one.
    std::memcpy(address.sun_path, path.c_str(), path.size());
    _socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_socket >= 0 && (bind(_socket, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0 ||
                         listen(_socket, 16) != 0)) {
        close(_socket);
        _socket = -1;
    }
}

ListeningSocket::~ListeningSocket()
{
    // Without a socket the path is left alone: where bind failed because a file was already there,
    // that file is not this object's to remove.
    if (_socket < 0)
        return;
    close(_socket);
    unlink(_path.c_str());
}

int ListeningSocket::connectionsTaken()
{
    _taken += takeWaitingConnections(_socket);
    return _taken;
}

NamedDisplays::NamedDisplays(std::string const& runtimeFolder)
    : _runtimeFolder(runtimeFolder.empty() ? nullptr : std::make_unique<ShortFolderPath>(runtimeFolder))
{
}

// Members are destroyed in reverse order of declaration, so _compositor unlinks its socket while
// _runtimeFolder still holds open the descriptor its path goes through. Keep _runtimeFolder
// declared before it.
NamedDisplays::~NamedDisplays() = default;

std::string NamedDisplays::runtimeFolder() const
{
    return _runtimeFolder ? _runtimeFolder->path() : std::string();
}

std::string NamedDisplays::resolve(std::string value)
{
    // Calls `name` only when the placeholder occurs, so unnamed displays are never made. Each
    // search starts again at the front, so a name must not contain its own placeholder or the loop
    // would not end.
    auto const replace = [&value](std::string const& placeholder, auto&& name) {
        for (std::size_t at = value.find(placeholder); at != std::string::npos; at = value.find(placeholder))
            value.replace(at, placeholder.size(), name());
    };
    replace("<free-x>", [this] {
        // Kept so that every value names the same display, ":4099" if that number is free. The
        // search starts far above the servers' first number, 200, which makes a clash with them
        // unlikely.
        if (_free.empty())
            _free = ":" + std::to_string(freeXDisplayNumber(4099));
        return _free;
    });
    replace("<silent-x>", [this] {
        if (!_silent)
            _silent = std::make_unique<SilentXDisplay>();
        // The failed display is kept and not tried again, and the placeholder becomes empty text,
        // so a caller has to look at missing() after resolving.
        if (_silent->name().empty())
            _missing = "no port for a silent display";
        return _silent->name();
    });
    auto const server = [this](std::unique_ptr<AnsweringXDisplay>& display, AnsweringXDisplay::Access access) {
        if (!display)
            display = std::make_unique<AnsweringXDisplay>(access);
        if (display->name().empty())
            _missing = "Xvfb did not start";
        return display->name();
    };
    replace("<answering-x>", [&server, this] { return server(_answering, AnsweringXDisplay::Access::Open); });
    replace("<refusing-x>", [&server, this] { return server(_refusing, AnsweringXDisplay::Access::ByCookie); });
    replace("<compositor>", [this] {
        // Only the file name goes into the value: a Wayland client looks for it in
        // XDG_RUNTIME_DIR, which must therefore be set to runtimeFolder().
        std::string const name = "wayland-kavr-test";
        if (!_compositor)
            _compositor = std::make_unique<ListeningSocket>(runtimeFolder() + "/" + name);
        if (!_compositor->listens())
            _missing = "no socket can listen in the runtime folder " + runtimeFolder();
        return name;
    });
    replace("<taken-port>", [this] {
        if (!_takenPort)
            _takenPort = std::make_unique<TakenTcpPort>();
        if (_takenPort->port() == 0)
            _missing = "no TCP port could be listened on";
        return std::to_string(_takenPort->port());
    });
    return value;
}

int NamedDisplays::connectionsTaken()
{
    // Displays not yet made count as 0, and connections to the Xvfb servers are not included.
    return (_silent ? _silent->connectionsTaken() : 0) + (_compositor ? _compositor->connectionsTaken() : 0);
}
