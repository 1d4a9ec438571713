/*
 * Readies the process for Qt in two steps. The constructor sets the signal and message handling
 * and copies the argument pointers; choosePlatform() then either adds a platform option to that
 * copy or writes one line on standard error and returns false. Both steps must come before the
 * application is built, since it reads the count and vector they leave.
 */
#include "startenv/StartEnvironment.h"

#include "startenv/MachineQuestions.h"
#include "startenv/QtNotices.h"

#include <QLocale>

#include <csignal>
#include <cstdio>

StartEnvironment::StartEnvironment(int argc, char** argv)
    : _arguments(argc, argv)
    , _qtArgv(argv, argv + argc)
    , _qtArgc(argc)
{
    // The write fails with EFBIG instead, which the program reports with the file and the reason.
    std::signal(SIGXFSZ, SIG_IGN);
    QtNotices::drop();
    _qtArgv.push_back(nullptr);
}

bool StartEnvironment::choosePlatform(RunShows shows, WindowWords const& words)
{
    PlatformChoice::Environment environment = PlatformChoice::Environment::of(_arguments);
    environment.russian = words.windowInRussian && QLocale::system().language() == QLocale::Russian;
    MachineQuestions questions(environment.pluginPath, _arguments.programPath());
    PlatformChoice const choice = PlatformChoice::choose(shows, environment, questions);
    if (!choice.windowCanStart()) {
        std::string const& path = _arguments.programPath();
        // For a path without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the
        // whole name is kept.
        std::string line = path.substr(path.find_last_of('/') + 1) + ": ";
        line += environment.russian ? std::string("для ") + words.windowInRussian + " нужен дисплей: "
                                    : std::string(words.window) + " needs a display: ";
        line += choice.whyNoWindow();
        char const* const instead = environment.russian ? words.insteadInRussian : words.instead;
        if (instead)
            line += std::string("; ") + instead;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        return false;
    }
    if (!choice.qtPlatform().empty()) {
        _platform = choice.qtPlatform();
        // The closing null makes way and is put back last: {program, null} becomes {program,
        // -platform, value, null} and the count goes from 1 to 3.
        _qtArgv.pop_back();
        _qtArgv.push_back(_platformOption.data());
        _qtArgv.push_back(_platform.data());
        _qtArgv.push_back(nullptr);
        _qtArgc += 2;
    }
    return true;
}
