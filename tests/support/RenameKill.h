#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

// A kill planted between the last two steps of a save: the file beside the target is complete on
// the disk, and the rename that would put it in the target's place is about to be made. The
// process is traced (ptrace) and killed with SIGKILL when it enters rename(2), renameat(2) or
// renameat2(2) with a source path that holds `marker`; nothing in the program knows of it.
namespace RenameKill {

// How the traced process ended.
enum class End {
    // Killed at the rename (for traceCalls, at the call it chose).
    AtRename,
    // It ended by itself, having made no such rename.
    ByItself,
    // The bound ran out first, and it was killed then.
    Bound,
    // It could not be traced.
    Untraced,
};

// Traces `child`, which has called PTRACE_TRACEME and stopped itself with SIGSTOP (or at its
// exec), until it renames a file whose path holds `marker`, ends, or `boundMs` pass. Reaps it.
End trace(pid_t child, std::string const& marker, int boundMs);

// Runs `body` in a forked child of this program, traced by it. For a program that has started no
// thread, as a fork copies only the calling one.
End inChild(std::function<void()> const& body, std::string const& marker, int boundMs = 30000);

// A system call the traced process enters: its number and arguments.
struct Call {
    unsigned long long number;
    unsigned long long arguments[6];
};
// Answers, for the stopped `child` entering `call`, whether it is killed there.
using KillHere = std::function<bool(pid_t child, Call const& call)>;

// Traces `child` as `trace` does, but kills it at the first call `killHere` answers true for:
// any step of a save, not only its rename.
End traceCalls(pid_t child, KillHere const& killHere, int boundMs);
End inChildCalls(std::function<void()> const& body, KillHere const& killHere, int boundMs = 30000);

} // namespace RenameKill
