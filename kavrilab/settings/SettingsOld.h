#pragma once

#include <QJsonObject>
#include <QString>

// The settings of the program's earlier releases: an INI file and the uploader maker's parameter
// table beside it, in the folder "ZRNQ" next to the application's own data folder. They are only
// read, to offer them as an import on a first start.
class SettingsOld {
public:
    static bool exists();
    // The old settings as a settings document, laid out like the settings store's. A key whose
    // value cannot be converted is left out; nothing is thrown for it.
    static QJsonObject convertFromIni();
    static QString dataFolder();
    static QString iniFilePath();
};
