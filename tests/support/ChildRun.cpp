#include "ChildRun.h"

#include "EndWithParent.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Without a return and without throwing: an exception out of the body ends the child through
// std::terminate, as in a plain program.
[[noreturn]] void becomeChild(pid_t parent, int errorPipe, std::function<void()> const& body) noexcept
{
    endWithParent(parent);
    // The deliberate aborts leave no core. Not dumpable, the child leaves none wherever the system
    // puts one: a file in its folder (the one the tests run from) or a crash collector behind a
    // pipe, which a size limit does not hold back. The size limit of 0 holds for a program the
    // body execs, which is dumpable again.
    rlimit const noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    prctl(PR_SET_DUMPABLE, 0);
    // A sanitizer's handler would turn the abort into its report and an exit code.
    std::signal(SIGABRT, SIG_DFL);
    dup2(errorPipe, STDERR_FILENO);
    close(errorPipe);
    body();
    std::fflush(nullptr);
    _exit(0);
}

// Reads the pipe until the child closes its end or the deadline passes; false for the latter.
bool readUntilClosed(int pipe, Clock::time_point deadline, std::string& into)
{
    for (;;) {
        pollfd ready{pipe, POLLIN, 0};
        int const polled = poll(&ready, 1, msLeft(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char buffer[4096];
        ssize_t const got = read(pipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        into.append(buffer, static_cast<std::size_t>(got));
    }
}

// Waits for the child until the deadline; false when it still runs then.
bool reap(pid_t child, Clock::time_point deadline, int& status)
{
    for (;;) {
        pid_t const ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR)
            return false;
        if (msLeft(deadline) == 0)
            return false;
        // Its standard error is closed, so its end is a matter of moments: polled, not waited for
        // without a bound.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

ChildEnd runInChild(std::function<void()> const& body, int boundMs)
{
    ChildEnd end;
    int pipes[2];
    if (pipe(pipes) != 0) {
        end.standardError = "runInChild: no pipe";
        return end;
    }
    // What the parent's buffers hold would otherwise be written twice.
    std::fflush(nullptr);
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child == 0) {
        close(pipes[0]);
        becomeChild(parent, pipes[1], body);
    }
    close(pipes[1]);
    if (child < 0) {
        close(pipes[0]);
        end.standardError = "runInChild: no fork";
        return end;
    }
    Clock::time_point const deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    int status = 0;
    end.inTime = readUntilClosed(pipes[0], deadline, end.standardError) && reap(child, deadline, status);
    close(pipes[0]);
    // Killed at the bound, the child tells SIGKILL, unless it ended otherwise first.
    if (!end.inTime) {
        kill(child, SIGKILL);
        if (waitpid(child, &status, 0) != child)
            return end;
    }
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    return end;
}
