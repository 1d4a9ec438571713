#pragma once

#include <optional>
#include <string>
#include <vector>

// The arguments of a window program as the process got them: bytes, since a Linux file name is
// any bytes, split into the options Qt takes for itself (`-platform offscreen`, `-style fusion`,
// `--reverse` ...) and the program's own arguments, which the program reads before Qt starts.
//
// Qt takes its options with one dash or with two, an option with a value only where the value
// follows it; the table is the set this Qt (5.15) takes on the platforms of this system (xcb,
// offscreen, minimal). Qt is given the arguments as they are and takes its options itself.
class ProgramArguments {
public:
    ProgramArguments(int argc, char const* const* argv);

    // The program's file as the process was started with it; empty when there was none.
    std::string const& programPath() const { return _programPath; }
    // What follows the program path, without Qt's options, in their order.
    std::vector<std::string> const& own() const { return _own; }
    // The value of Qt's option `name` (given without dashes: "platform", "display"), the last one
    // where it was given twice; nothing when it was not given.
    std::optional<std::string> qtOption(char const* name) const;

private:
    std::string _programPath;
    std::vector<std::string> _own;
    std::vector<std::pair<std::string, std::string>> _qtOptions;
};
