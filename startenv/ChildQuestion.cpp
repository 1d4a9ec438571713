#include "startenv/ChildQuestion.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

using Clock = std::chrono::steady_clock;

// Ends every reply, so that a child that ended in the middle of its question (an exit of a
// library's) gives none.
constexpr char replyEnd = '\x04';

// Waits until `fd` can be read or the deadline has passed; false at the deadline.
bool readableBefore(int fd, Clock::time_point deadline)
{
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        int const ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

[[noreturn]] void answerInChild(std::function<std::string()> const& question, int reply, pid_t parent)
{
    // A child left behind by a program that ended meanwhile ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    int const quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(quiet, stream);
    std::string const text = question() + replyEnd;
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t const step = write(reply, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            _exit(1);
        written += static_cast<std::size_t>(step);
    }
    // No exit handler of the program's runs in its copy.
    _exit(0);
}

} // namespace

std::optional<std::string> ChildQuestion::ask(int boundMs, std::function<std::string()> const& question)
{
    Clock::time_point const deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    int reply[2];
    if (pipe2(reply, O_CLOEXEC) != 0)
        return std::nullopt;
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child == 0) {
        close(reply[0]);
        answerInChild(question, reply[1], parent);
    }
    close(reply[1]);
    if (child < 0) {
        close(reply[0]);
        return std::nullopt;
    }
    std::string text;
    bool ended = false;
    while (!ended && readableBefore(reply[0], deadline)) {
        char buffer[512];
        ssize_t const got = read(reply[0], buffer, sizeof(buffer));
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            ended = true;
    }
    close(reply[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty() || text.back() != replyEnd)
        return std::nullopt;
    text.pop_back();
    return text;
}
