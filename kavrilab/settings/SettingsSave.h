#pragma once

#include "filefailure/FileFailure.h"

#include <QString>

// What writing the settings came to: written, or kept from being written, with the file and the
// reason where a file was at fault (another program's lock, a full disk, a read-only folder), and
// the failure's text for the "settings error:" line of a run that shows no box.
class SettingsSave {
public:
    // Written.
    SettingsSave() = default;

    static SettingsSave failed(FileFailure failure, QString line);

    bool written() const { return _written; }
    // The file and the reason of a failed save; null when written, or when no file was at fault.
    FileFailure const& failure() const { return _failure; }
    // The failure's text, the file and the reason included; empty when written.
    QString const& line() const { return _line; }

    // What the user at the window is told of a failed save, in the language in use: the settings
    // of the run are lost, and below it the file and the reason; empty when written.
    QString notice() const;

private:
    bool _written = true;
    FileFailure _failure;
    QString _line;
};
