#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace Sfx {

// What the opener of the maker dialog hands it from the settings and stores back afterwards; the
// dialog itself never touches the settings.
struct MakerInput {
    // Start state of the optimisation check box; not stored back.
    bool optimise = true;
    // The kxsfx stub beside the program.
    QString stub;
    // Folder of the last imported or exported parameters file.
    QString exportImportPath;
    QString kvx;
    // The temporary diagram file holding the open diagram; not stored back.
    QString kfd;
    // The last uploader file.
    QString sfx;
    QByteArray splitterState;
    // The comment and the enabled parameters in the table's JSON form.
    QJsonValue properties;
};

} // namespace Sfx
