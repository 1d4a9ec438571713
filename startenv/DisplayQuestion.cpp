#include "startenv/DisplayQuestion.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or the deadline has passed; false at the deadline.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, events, 0};
        int const ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// The child's part: connects as Qt's X platform would and writes one byte, 1 for a connection.
[[noreturn]] void connectAndTell(std::string const& display, int answer, pid_t parent)
{
    // A child left behind by a program that ended meanwhile ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    xcb_connection_t* const connection = xcb_connect(display.c_str(), nullptr);
    char const answered = connection && xcb_connection_has_error(connection) == 0 ? 1 : 0;
    ssize_t const written = write(answer, &answered, 1);
    // No exit handler of the program's runs in its copy.
    _exit(written == 1 ? 0 : 1);
}

} // namespace

bool DisplayQuestion::xAnswers(std::string const& display) const
{
    if (display.empty())
        return false;
    Clock::time_point const deadline = Clock::now() + std::chrono::milliseconds(_boundMs);
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0)
        return false;
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child == 0) {
        close(answer[0]);
        connectAndTell(display, answer[1], parent);
    }
    close(answer[1]);
    if (child < 0) {
        close(answer[0]);
        return false;
    }
    char answered = 0;
    bool const told = waitFor(answer[0], POLLIN, deadline) && read(answer[0], &answered, 1) == 1;
    close(answer[0]);
    if (!told)
        kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return told && answered == 1;
}

bool DisplayQuestion::waylandAnswers(std::string const& display, std::string const& runtimeFolder)
{
    if (display.empty())
        return false;
    std::string path = display;
    if (path.front() != '/') {
        // Without a runtime folder the Wayland client library finds no socket.
        if (runtimeFolder.empty())
            return false;
        path = runtimeFolder + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A local socket takes a connection at once or not at all: a compositor whose queue of
    // connections is full counts as not answering.
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool const answered = connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) == 0;
    close(fd);
    return answered;
}
