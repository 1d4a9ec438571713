#pragma once

// The folders the bus monitor makes paths from: the user's configuration folder, where its settings
// live, and the home folder, where its save dialog goes. Qt decodes their names as UTF-8 text, and
// a name that is not would come back changed, so that the settings were read and written under
// another name. Nor may the window start where the settings file is no file that a read ends on.
class MonitorFolders {
public:
    // Whether the window may start; where it may not, says why (in a box, or on standard error
    // where a box may go unseen, PlatformChoice::boxesMayGoUnseen) and answers false.
    static bool windowMayStart();

    // The settings file Qt's reader reads for the application, as it names it.
    static QString settingsPath();
};
