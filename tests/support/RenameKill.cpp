/*
 * Runs a child under ptrace and kills it as it enters a chosen system call, before the kernel
 * carries the call out. The functions that take a marker turn it into a KillHere on the rename's
 * source path and share one loop with those that take any KillHere. That loop resumes the child
 * from stop to stop on the calling thread, while a second thread kills the child once the bound
 * has passed, which also ends a wait that would otherwise block.
 */
#include "RenameKill.h"

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

// The NUL-ended text at `address` in the traced process, at most a path's length.
std::string renameKillText(pid_t child, unsigned long long address)
{
    std::string text;
    while (text.size() < 4096) {
        // A peeked word may itself be -1, so only errno, cleared beforehand, tells a failed read
        // from data.
        errno = 0;
        // Only whole words are appended before the next read, so the text's length is also the
        // offset: with 8-byte words, the second read starts at address + 8.
        long const word = ptrace(PTRACE_PEEKDATA, child, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0)
            break;
        char const* const bytes = reinterpret_cast<char const*>(&word);
        for (std::size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == '\0')
                return text;
            text += bytes[i];
        }
    }
    return text;
}

// The call the stopped child enters; false when it is at no entry.
bool renameKillCall(pid_t child, RenameKill::Call& call)
{
    __ptrace_syscall_info info{};
    // The child stops both on entering and on leaving a call; only the entry carries the number
    // and arguments, and only there can the call still be prevented.
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return false;
    call.number = info.entry.nr;
    for (int i = 0; i < 6; ++i)
        call.arguments[i] = info.entry.args[i];
    return true;
}

// The source path of the rename `call` is, or empty for any other call.
std::string renameKillSource(pid_t child, RenameKill::Call const& call)
{
    if (call.number == SYS_rename)
        return renameKillText(child, call.arguments[0]);
    // Argument 0 of these two is the directory descriptor, so the source path is argument 1.
    if (call.number == SYS_renameat || call.number == SYS_renameat2)
        return renameKillText(child, call.arguments[1]);
    return std::string();
}

// Waits for the next stop or end of `child`.
void renameKillWait(pid_t child, int& status)
{
    while (waitpid(child, &status, __WALL) < 0 && errno == EINTR) {
    }
}

// Kills the child when the bound has passed, unless the trace ended first.
class RenameKillWatch {
public:
    RenameKillWatch(pid_t child, int boundMs)
        : _thread([this, child, boundMs] {
            std::unique_lock<std::mutex> lock(_mutex);
            // The predicate makes an end set before this wait began count too, and keeps a
            // spurious wakeup from passing for the bound.
            if (!_ended.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return _done; })) {
                _fired = true;
                kill(child, SIGKILL);
            }
        })
    {
    }
    ~RenameKillWatch()
    {
        {
            std::lock_guard<std::mutex> const lock(_mutex);
            _done = true;
        }
        _ended.notify_all();
        _thread.join();
    }
    bool fired()
    {
        std::lock_guard<std::mutex> const lock(_mutex);
        return _fired;
    }

private:
    std::mutex _mutex;
    std::condition_variable _ended;
    bool _done = false;
    bool _fired = false;
    // Declared last, so that the mutex, the condition and both flags exist before the thread that
    // uses them starts.
    std::thread _thread;
};

// Kills at a rename whose source path holds `marker`.
RenameKill::KillHere renameKillAt(std::string const& marker)
{
    return [marker](pid_t stopped, RenameKill::Call const& call) {
        return renameKillSource(stopped, call).find(marker) != std::string::npos;
    };
}

} // namespace

RenameKill::End RenameKill::trace(pid_t child, std::string const& marker, int boundMs)
{
    return traceCalls(child, renameKillAt(marker), boundMs);
}

RenameKill::End RenameKill::traceCalls(pid_t child, KillHere const& killHere, int boundMs)
{
    RenameKillWatch watch(child, boundMs);
    int status = 0;
    renameKillWait(child, status);
    // No stop at first means that the child ended before it could be traced, unless the bound's
    // kill ended it.
    if (!WIFSTOPPED(status))
        return watch.fired() ? End::Bound : End::Untraced;
    // EXITKILL takes the child down if the tracer ends; TRACESYSGOOD marks the stops at system
    // calls, so that they differ from a real SIGTRAP.
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD) != 0) {
        kill(child, SIGKILL);
        renameKillWait(child, status);
        return End::Untraced;
    }
    // The signal handed to the child when it resumes; 0 delivers none.
    int signal = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) {
            kill(child, SIGKILL);
            renameKillWait(child, status);
            return watch.fired() ? End::Bound : End::Untraced;
        }
        signal = 0;
        renameKillWait(child, status);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return watch.fired() ? End::Bound : End::ByItself;
        if (!WIFSTOPPED(status))
            continue;
        // With the mark, a stop at a system call reads 5 | 0x80 = 133, while a plain SIGTRAP reads
        // 5.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // A signal of the program's own goes on to it; the stops of tracing do not.
            signal = WSTOPSIG(status) == SIGTRAP || WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        Call call{};
        if (renameKillCall(child, call) && killHere(child, call)) {
            kill(child, SIGKILL);
            renameKillWait(child, status);
            return End::AtRename;
        }
    }
}

RenameKill::End RenameKill::inChild(std::function<void()> const& body, std::string const& marker, int boundMs)
{
    return inChildCalls(body, renameKillAt(marker), boundMs);
}

RenameKill::End RenameKill::inChildCalls(std::function<void()> const& body, KillHere const& killHere,
                                         int boundMs)
{
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child < 0)
        return End::Untraced;
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that ended before the prctl call would never trigger the death signal, so the
        // child compares its parent with the one noted before the fork.
        if (getppid() != parent || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(127);
        // This is the stop that traceCalls waits for first; body runs only after the tracer has
        // set its options and resumed the child.
        raise(SIGSTOP);
        try {
            body();
        } catch (...) {
            // An exception must not unwind into the caller's frames, which the fork copied; _exit
            // also skips the exit handlers inherited from the test program.
            _exit(1);
        }
        _exit(0);
    }
    return traceCalls(child, killHere, boundMs);
}
