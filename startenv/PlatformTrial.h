#pragma once

#include <string>

// Whether Qt can show a window on a platform this program has no question of its own for: a frame
// buffer (linuxfb), an EGL device (eglfs, minimalegl), a platform plugin of another maker. Each
// ends the program with an abort where its device is missing or unusable, some only when the
// first window is made (linuxfb without a frame buffer), and which device each takes is its own
// affair (eglfs shows its windows on an X display where DISPLAY names one), so the question starts
// Qt on the platform in a child process and makes a window there.
class PlatformTrial {
public:
    // Whether Qt starts the platform `entry` (its name with its arguments, as QT_QPA_PLATFORM
    // names one: "linuxfb:fb=/dev/fb1") and makes a window on it, within `boundMs` milliseconds.
    // `programPath` is the name the child gives Qt for the program; `pluginPathOption` the
    // value of Qt's option -platformpluginpath, empty for none.
    static bool showsAWindow(std::string const& entry, std::string const& pluginPathOption,
                             std::string const& programPath, int boundMs);
};
