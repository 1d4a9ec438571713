#pragma once

#include <QCoreApplication>
#include <QString>

// The folders the environment program makes its paths from, whose names it reads as the system
// gives them (FolderName): Qt would decode a name that is not UTF-8 text into another one, and
// every path made from it would name another file. So a start that would need such a folder ends
// before it reads or writes anything there, saying which folder and why, in the language of the
// translator installed at the call.
class StartFolders {
    Q_DECLARE_TR_FUNCTIONS(StartFolders)

public:
    // Why the program cannot start from its own folder, where it finds the target database, the
    // documents, the bus monitor and the uploader stub; empty when it can.
    static QString programFolderRefusal();
    // Why the window cannot start with the user's folders: the home folder, where the file dialogs
    // go, and the configuration and data folders, where the settings, the old settings and the file
    // association live; empty when it can.
    static QString windowRefusal();
    // Whether a command may read and write this version's settings: the configuration folder's name
    // is text.
    static bool settingsFolderUsable();
    // The line a command writes where it may not: it runs on the default settings and writes none.
    static QString settingsFolderUnused();
};
