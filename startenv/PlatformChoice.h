#pragma once

#include <string>

class DisplayQuestion;
class ProgramArguments;

// What a run is to show, which decides what it needs of a display.
enum class RunShows {
    // A command that reads and writes files and tells its messages on the standard streams: it
    // never needs a display.
    Nothing,
    // A text that is a box on a display and goes to the standard streams where there is none: the
    // usage, the version, a usage error.
    Answer,
    // The program's window, which needs a display.
    Window,
};

// The platform Qt is to run on, chosen before Qt starts, or that the window cannot start here and
// why. Qt's own platforms end the program with an abort where their display does not answer, so
// where the user has not chosen a platform (QT_QPA_PLATFORM, Qt's option -platform) the program
// asks the displays first. A platform the user chose is left to Qt.
//
// | the run shows | X display answers | Wayland display usable | Qt runs on                       |
// |---------------|-------------------|------------------------|----------------------------------|
// | nothing       | (not asked)       | (not asked)            | offscreen                        |
// | anything else | yes               | yes                    | what Qt picks itself             |
// | anything else | yes               | no                     | xcb                              |
// | anything else | no                | yes                    | wayland                          |
// | an answer     | no                | no                     | offscreen (the standard streams) |
// | a window      | no                | no                     | none: the window cannot start    |
//
// The X display is the one of Qt's option -display, else DISPLAY; the Wayland display that of
// WAYLAND_DISPLAY, usable where a compositor answers there and this Qt has a platform for it.
class PlatformChoice {
public:
    // What the process names of platforms and displays; empty strings for what it does not name
    // (an empty variable counts as unset, as Qt takes it).
    struct Environment {
        // The user's platform: Qt's option -platform, else QT_QPA_PLATFORM.
        std::string platform;
        std::string xDisplay;
        // The X display is the one of the option -display, not DISPLAY.
        bool xDisplayFromOption = false;
        std::string waylandDisplay;
        std::string runtimeFolder;
        // Qt's option -platformpluginpath.
        std::string pluginPath;

        static Environment of(ProgramArguments const& arguments);
    };

    // What the displays answered.
    struct Answers {
        bool x = false;
        bool wayland = false;
        // This Qt has a platform for Wayland.
        bool waylandPlatform = false;
    };

    // Asks the displays the environment names, where the run may show something and the user has
    // chosen no platform, and decides.
    static PlatformChoice choose(RunShows shows, Environment const& environment, DisplayQuestion const& question);
    // The decision for the answers given.
    static PlatformChoice decide(RunShows shows, Environment const& environment, Answers const& answers);

    // The platform to give Qt; empty where Qt is to take the user's or its own.
    std::string const& qtPlatform() const { return _qtPlatform; }
    bool windowCanStart() const { return _whyNoWindow.empty(); }
    // Why the window cannot start here: "the X display :99 does not answer".
    std::string const& whyNoWindow() const { return _whyNoWindow; }

private:
    std::string _qtPlatform;
    std::string _whyNoWindow;
};
