#pragma once

#include <functional>
#include <optional>
#include <string>

// A question to the machine that may hang or end the process that asks it (a connection to a
// display that never answers, a Qt platform that aborts where its device is missing), asked in a
// child process: the program waits for the reply at most the bound, and the child is killed then,
// dies with the program, dumps no core and writes nothing on the program's streams.
class ChildQuestion {
public:
    // The text `question` returned in the child, where the child returned it within `boundMs`
    // milliseconds and ended by itself; nothing where it was killed at the bound, ended by a signal
    // or could not be started. The child runs no exit handler of the program's.
    static std::optional<std::string> ask(int boundMs, std::function<std::string()> const& question);
};
