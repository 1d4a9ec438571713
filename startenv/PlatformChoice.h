#pragma once

#include <optional>
#include <string>

class PlatformQuestions;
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
// why. Qt ends the program with an abort where no platform it is given can start (a display that
// does not answer, a platform this Qt has no plugin for, a frame buffer that is not there), so the
// program asks first and gives Qt one platform that starts.
//
// A run that shows nothing runs on offscreen and asks nothing, whatever the user named. Every
// other run takes the platforms the user named (QT_QPA_PLATFORM, or Qt's option -platform, a list
// such as "wayland;xcb" in the order Qt tries it) and uses the first that can show the window:
// xcb where its X display answers with the screen it names, a Wayland platform where its
// compositor answers, offscreen and minimal (which need no display) as they are, vnc where it can
// listen on its port, and any other (linuxfb, eglfs, minimalegl, a plugin of another maker) where
// Qt starts it and makes a window on it in a trial; each only where this Qt has its plugin. An
// answer is read where it was asked: it takes only the named platforms that show on a display of
// the session (xcb, Wayland), and starts no other. Where the user named none:
//
// | the run shows | X display answers | Wayland display usable | Qt runs on                       |
// |---------------|-------------------|------------------------|----------------------------------|
// | anything else | yes               | yes                    | what Qt picks itself             |
// | anything else | yes               | no                     | xcb                              |
// | anything else | no                | yes                    | wayland                          |
//
// Where nothing can show it, an answer goes to the standard streams (offscreen) and a window
// cannot start. The X display is the one of Qt's option -display, else DISPLAY; the Wayland
// display that of WAYLAND_DISPLAY, usable where a compositor answers there and this Qt has a
// platform for it.
class PlatformChoice {
public:
    // What the process names of platforms and displays; empty strings for what it does not name
    // (an empty variable counts as unset, as Qt takes it).
    struct Environment {
        // The user's platforms as given ("xcb", "wayland;xcb", "vnc:size=800x600"): those of Qt's
        // option -platform, else of QT_QPA_PLATFORM; nothing where neither names any.
        std::optional<std::string> platform;
        // The platforms are those of the option -platform, not QT_QPA_PLATFORM.
        bool platformFromOption = false;
        std::string xDisplay;
        // The X display is the one of the option -display, not DISPLAY.
        bool xDisplayFromOption = false;
        std::string waylandDisplay;
        std::string runtimeFolder;
        // Qt's option -platformpluginpath.
        std::string pluginPath;
        // Why the window cannot start is told in Russian, not English.
        bool russian = false;

        // `russian` is left false: the program says which languages it tells its start in.
        static Environment of(ProgramArguments const& arguments);
    };

    // Asks `questions` what the run needs to know, each question once, and decides.
    static PlatformChoice choose(RunShows shows, Environment const& environment, PlatformQuestions& questions);

    // Whether a box on the platform Qt runs on (QGuiApplication::platformName) may wait for a
    // person who never comes: on every platform but those of the session's displays (xcb,
    // Wayland). Offscreen and minimal show nothing, vnc shows only to a viewer that may never
    // connect, a frame buffer or an EGL device shows on the machine's own screen. What a program
    // only tells goes to its standard streams there.
    static bool boxesMayGoUnseen(std::string const& platformName);

    // The platform to give Qt; empty where Qt is to take its own.
    std::string const& qtPlatform() const { return _qtPlatform; }
    bool windowCanStart() const { return _whyNoWindow.empty(); }
    // Why the window cannot start here: "the X display :99 does not answer", "QT_QPA_PLATFORM
    // names wayland;xcb: this Qt has no platform plugin wayland, and DISPLAY is not set".
    std::string const& whyNoWindow() const { return _whyNoWindow; }

private:
    std::string _qtPlatform;
    std::string _whyNoWindow;
};
