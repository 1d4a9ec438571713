#pragma once

#include "startenv/PlatformChoice.h"
#include "startenv/ProgramArguments.h"

#include <string>
#include <vector>

// How a window program of the system (the environment, the bus monitor, the uploader stub) meets
// the machine it starts on, settled before Qt starts; each main builds one first and gives the
// application its arguments:
//
//   StartEnvironment start(argc, argv);
//   if (!start.choosePlatform(RunShows::Window, {"the bus monitor's window", nullptr, "окна монитора шины"}))
//       return 1;
//   QApplication application(start.qtArgc(), start.qtArgv());
//
// - A write past the file size limit (ulimit -f, prlimit --fsize) fails like one on a full disk
//   and the program tells it, in place of the signal that would end the program without a word
//   and leave half a file.
// - Qt's notices about the session that are not the program's own are dropped (QtNotices).
// - The arguments are split into Qt's options and the program's own (ProgramArguments).
// - The platform is chosen for what the run shows (PlatformChoice), asking this machine
//   (MachineQuestions), and Qt gets it as its option -platform, after any the user gave, so that
//   Qt takes it; Qt takes both off the arguments, so programs this one starts choose their own.
class StartEnvironment {
public:
    StartEnvironment(int argc, char** argv);
    StartEnvironment(StartEnvironment const&) = delete;
    StartEnvironment& operator=(StartEnvironment const&) = delete;

    ProgramArguments const& arguments() const { return _arguments; }

    // What a program calls its window in a refusal, and what the user can do without one (null
    // for nothing), in English and, for a program that tells its start in Russian too, in Russian,
    // the window's name then as it follows "для" ("окна монитора шины").
    struct WindowWords {
        char const* window;
        char const* instead;
        char const* windowInRussian = nullptr;
        char const* insteadInRussian = nullptr;
    };

    // Chooses the platform for a run that shows `shows`. False for a window that cannot start here;
    // the program's line then says why on standard error, in one line: the program's file name,
    // the window's name, why, and what to do instead where there is a text for it: "kcm: the bus
    // monitor's window needs a display: the X display :99 does not answer". The line is Russian
    // where the system's language is and `words` has Russian: "kcm: для окна монитора шины нужен
    // дисплей: X-дисплей :99 не отвечает".
    bool choosePlatform(RunShows shows, WindowWords const& words);

    // The argument count and vector to build the application with: the process's, followed by
    // the chosen platform. They live as long as this object.
    int& qtArgc() { return _qtArgc; }
    char** qtArgv() { return _qtArgv.data(); }

private:
    ProgramArguments _arguments;
    std::vector<char*> _qtArgv;
    int _qtArgc;
    std::string _platformOption = "-platform";
    std::string _platform;
};
