/*
 * Starts the emulator program as a child process and talks to it in text lines over two pipes. The
 * child's first line names its pseudo-terminal; after that each control line is answered by one
 * line. Reading goes through one buffer with a deadline, and stopping closes the child's input,
 * waits, and kills it if needed. A start that fails leaves the path empty instead of throwing.
 */
#include "tests/kxapi/device/EmulatorProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
constexpr int kStartTimeoutMs = 5000;
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 2000;
// The program also ends by itself, should this process be killed before it can stop it.
constexpr char const* kLifetimeSeconds = "120";
} // namespace

EmulatorProcess::EmulatorProcess(unsigned deviceType)
{
    // Writing to a child that has ended would otherwise kill the whole test process; now the write
    // fails and control() returns "". The setting applies to the entire process.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 stay
    // open. If the child held the write end of its own input, closing toChild would never end that
    // input.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string type = std::to_string(deviceType);
    std::vector<char*> argv = {
        const_cast<char*>(KXAPI_EMULATOR_PATH), const_cast<char*>("--type"),         type.data(),
        const_cast<char*>("--lifetime"),        const_cast<char*>(kLifetimeSeconds), nullptr};
    if (posix_spawn(&pid, KXAPI_EMULATOR_PATH, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here so that a read reports the end of the output once the child
    // is gone.
    close(in[0]);
    close(out[1]);
    // Stored before the check of pid, so that stop() closes both ends even when the start failed.
    toChild = in[1];
    fromChild = out[0];
    if (pid < 0)
        return;
    std::string first = readLine(kStartTimeoutMs);
    // The path follows the four characters "pty ": "pty /dev/pts/5" gives "/dev/pts/5".
    if (first.rfind("pty ", 0) == 0)
        path = first.substr(4);
}

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

std::string EmulatorProcess::control(std::string const& line)
{
    std::string text = line + "\n";
    if (toChild < 0 || write(toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return {};
    return readLine(kAnswerTimeoutMs);
}

std::string EmulatorProcess::readLine(int timeoutMs)
{
    // One deadline covers all rounds, so an answer that trickles in byte by byte cannot stretch
    // the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pending.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0 || fromChild < 0)
            return {};
        pollfd p{fromChild, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {};
        char buffer[256];
        ssize_t n = read(fromChild, buffer, sizeof buffer);
        if (n <= 0)
            return {};
        pending.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t end = pending.find('\n');
    std::string line = pending.substr(0, end);
    // Bytes after the newline stay for the next call, as one read may bring more than one line.
    pending.erase(0, end + 1);
    return line;
}

void EmulatorProcess::stop()
{
    if (toChild >= 0) {
        close(toChild); // the end of its input ends the program
        toChild = -1;
    }
    if (pid > 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
        int status = 0;
        // 0 means the child is still running. The blocking wait after the kill collects its exit
        // status, so no zombie remains.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid = -1;
    }
    if (fromChild >= 0) {
        close(fromChild);
        fromChild = -1;
    }
}
