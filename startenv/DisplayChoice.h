#pragma once

// Whether Qt has a window system to show a window on. Without a display (a shell over ssh, a
// build job, a container) Qt's default platform ends the program with an abort while it starts,
// so the window programs ask first.
//
// True when DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) names a display, or when the user chose
// the platform: QT_QPA_PLATFORM is set, or an argument is Qt's "-platform" or "-display" (with
// one dash or two). Empty variables count as unset, as Qt takes them.
bool displayOrPlatformChosen(int argc, char const* const* argv);

// Writes on standard error the one line of a window program that cannot show its window here:
// the program's file name, what needs the display and, when `instead` is not null, what the user
// can do without one.
void tellNoDisplay(char const* programPath, char const* window, char const* instead);
