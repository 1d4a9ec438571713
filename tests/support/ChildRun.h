#pragma once

#include <functional>
#include <string>

// How a child of the test program ended.
struct ChildEnd {
    // False when the bound ran out first and the child was killed.
    bool inTime = false;
    // The signal that ended it (SIGKILL when the bound ran out), 0 when it exited.
    int signal = 0;
    // Its exit code when it exited, -1 otherwise.
    int exitCode = -1;
    // All it wrote on its standard error.
    std::string standardError;
};

// Runs `body` in a forked child of the test program and waits at most `boundMs` for it to end
// (then kills it). The child's standard error goes into a pipe that the parent reads, so that no
// file is made anywhere: GoogleTest's death tests capture it in a file in /tmp whatever
// TEST_TMPDIR says, and leave it there when the program is killed meanwhile. The child dies of
// SIGABRT as a plain program would, also where a sanitizer would catch the abort; an exception
// that leaves the body ends it so as well (never the test program's copy running on); a body that
// returns ends the child with exit code 0, running no exit handler of the parent's. The child
// dumps no core, wherever the system puts one, and it ends with the test program. For a program
// that has started no thread, as a fork copies only the calling one; in any program for a body
// that does nothing but exec another program.
ChildEnd runInChild(std::function<void()> const& body, int boundMs = 30000);
