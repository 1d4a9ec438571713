/*
 * Opens the controlling side of a pseudo-terminal and records its device path only once that
 * device is granted and unlocked; a failure leaves the path empty.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
    : controller(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (controller < 0)
        return;
    if (grantpt(controller) == 0 && unlockpt(controller) == 0) {
        if (char const* const name = ptsname(controller))
            devicePath = name;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (controller >= 0)
        ::close(controller);
}
