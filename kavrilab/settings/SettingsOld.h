#pragma once

#include <QJsonObject>
#include <QString>

// The settings of the program's earlier releases: an INI file and the uploader maker's parameter
// table beside it, in the folder "ZRNQ" next to the application's own data folder. They are only
// read, to offer them as an import on a first start.
class SettingsOld {
public:
    // Whether the INI file is there as a file (a link to one counts); a named pipe, a socket or a
    // device in its place is none.
    static bool exists();
    // The old settings as a settings document, laid out like the settings store's. A key whose
    // value cannot be converted is left out, and so is a parameter table that is no file; nothing
    // is thrown for it.
    static QJsonObject convertFromIni();
    static QString dataFolder();
    static QString iniFilePath();
};
