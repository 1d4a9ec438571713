#include "EndWithParent.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

void endWithParent(pid_t parent)
{
    // A parent that ended before the request was made sends nothing: the child then already
    // belongs to another process, which getppid tells.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(125);
}
