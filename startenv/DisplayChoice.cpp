/*
 * Decides from the environment and the arguments alone, without connecting to anything, whether a
 * window program may start Qt, and words the message for when it may not.
 */
#include "startenv/DisplayChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSet(char const* variable)
{
    char const* const value = std::getenv(variable);
    return value && *value;
}

// Qt takes its own options with one dash or with two.
bool isQtOption(char const* argument, char const* option)
{
    // Skipping one dash turns "--platform" into "-platform", so one comparison serves both forms.
    if (std::strncmp(argument, "--", 2) == 0)
        ++argument;
    return std::strcmp(argument, option) == 0;
}

} // namespace

bool displayOrPlatformChosen(int argc, char const* const* argv)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (isQtOption(argv[i], "-platform") || isQtOption(argv[i], "-display"))
            return true;
    }
    return false;
}

void tellNoDisplay(char const* programPath, char const* window, char const* instead)
{
    std::string const path = programPath ? programPath : "";
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "/usr/bin/viewer" is cut from 9 and gives "viewer".
    std::string line = path.substr(path.find_last_of('/') + 1) + ": " + window +
                       " needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (instead)
        line += std::string("; ") + instead;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
