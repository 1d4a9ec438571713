#include "ChildRun.h"

#include <poll.h>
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

[[noreturn]] void becomeChild(int errorPipe, std::function<void()> const& body)
{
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
    pid_t const child = fork();
    if (child == 0) {
        close(pipes[0]);
        becomeChild(pipes[1], body);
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
    if (!end.inTime) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return end;
    }
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    return end;
}
