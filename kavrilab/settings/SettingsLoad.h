#pragma once

#include "filefailure/FileFailure.h"

#include <QString>

// What loading this version's stored settings came to, which the start hands on to the window
// start and to the save at the end of the run: the settings were loaded (or there were none to
// load); the file could not be used and was moved aside as a copy, the settings starting from
// their defaults; or the stored settings could not be read (or not moved aside, or a command left
// them for the window to move aside) and stay where they are, so that the save of the run must not
// write over them. With it goes what loading found, for the "settings error:" line of a run that
// shows no box.
class SettingsLoad {
public:
    enum class Outcome { Loaded, KeptAside, LeftInPlace };

    // Loaded: what a start begins with, and what it keeps when nothing was stored.
    SettingsLoad() = default;

    // Loaded, with what loading found of a file that holds no settings.
    static SettingsLoad loaded(QString line);
    static SettingsLoad keptAside(QString copyPath, QString line = QString());
    static SettingsLoad leftInPlace(FileFailure failure, QString line = QString());

    Outcome outcome() const { return _outcome; }
    // The copy of a file kept aside; empty otherwise.
    QString const& copyPath() const { return _copyPath; }
    // Why the stored settings were left in place; null otherwise.
    FileFailure const& failure() const { return _failure; }
    // Whether the save at the end of the run may write this version's settings.
    bool maySave() const { return _outcome != Outcome::LeftInPlace; }
    // What loading found, the text of a "settings error:" line; empty when it found nothing to tell.
    QString const& line() const { return _line; }

    // What the window start tells the user once in a box, in the language in use, its path in the
    // display form (PathDisplay); empty when the settings were loaded.
    QString notice() const;

private:
    Outcome _outcome = Outcome::Loaded;
    QString _copyPath;
    FileFailure _failure;
    QString _line;
};
