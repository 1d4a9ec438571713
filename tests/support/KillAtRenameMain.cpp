// kavr_kill_at_rename MARKER PROGRAM [ARGUMENT...]: runs the program, traced, in the environment
// it was given, and kills it when it enters a rename of a file whose path holds MARKER
// (RenameKill.h). Exits with 0 when it killed the program there, 1 when the program ended by
// itself, 2 when it could not be traced or outran the bound. A program run so ends with this one.

#include "RenameKill.h"

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <unistd.h>

#include <csignal>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    pid_t const child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(127);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    switch (RenameKill::trace(child, argv[1], 80000)) {
    case RenameKill::End::AtRename:
        return 0;
    case RenameKill::End::ByItself:
        return 1;
    default:
        return 2;
    }
}
