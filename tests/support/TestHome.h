#pragma once

#include <string>
#include <sys/types.h>

// A home of the test program's own: HOME, the XDG folders (configuration, data, cache, runtime),
// TMPDIR and TEST_TMPDIR point into a fresh folder under the caller's temporary folder (the build
// tree's test-tmp, as under CTest, when the caller gives none) for as long as the program runs, so
// that nothing a test does (Qt's file dialog history, settings, caches, temporary files) reads or
// changes the user's home, and no run meets what an earlier one left; the device library's serial
// ports and USB discovery lead into it too, to nothing (MachineDevices), and its web requests to
// a proxy that refuses them (MachineNetwork). Made before anything reads
// those variables (QApplication, QSettings, QStandardPaths, fontconfig); the folder is removed
// when the program exits. Tests that set their own folders do so inside it.
class TestHome {
public:
    // Makes the folder and points the variables at it; ends the program when it cannot.
    static void enter();

    // The temporary folder as the variables give it now: TMPDIR, else (unset or empty, as in a shell
    // that sets none) the build tree's test-tmp, never the system's /tmp. Before `enter` it is the
    // caller's, in which the home is made; after it, the home's own.
    static std::string temporaryFolder();

private:
    static void leave();

    static std::string folder;
    static pid_t owner;
};
