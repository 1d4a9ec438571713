#pragma once

#include <sys/types.h>

// Called by a child of the test program right after fork (before an exec, if any): the child is
// killed as soon as `parent`, the process that forked it, ends, however it ends (a crash, CTest's
// SIGKILL at its time bound), so that no child outlives the test that started it, rewriting its
// files or holding CTest's output pipe open. Ends the child at once when the parent has already
// ended. The kernel ties the kill to the thread that forked, so fork from the thread that lives as
// long as the program (a test's own). Makes async-signal-safe calls only, so also for a child of a
// program with threads.
void endWithParent(pid_t parent);
