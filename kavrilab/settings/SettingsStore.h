#pragma once

#include "SettingsLoad.h"

#include <QByteArray>
#include <QString>

#include <memory>

class Settings;

// The start-up side of the settings store: whether this program version has settings, loading
// them, and on a first start finding, offering and writing the settings of an older version (or of
// the old INI file). Each version keeps its settings in a folder of its own, named by the version.
class SettingsStore {
public:
    // What loading does with a file the settings cannot use.
    enum class Unusable {
        // Moves it aside, for the window to tell where the copy is.
        MovedAside,
        // Leaves it where it is and the settings as they were, writing none: a command, which tells
        // no user, leaves the file for the next window start.
        LeftForTheWindow,
    };

    struct PendingImport {
        QByteArray json;
        // The older version's folder; empty when the document came from the old INI file.
        QString sourceVersion;
    };

    // The store of the program version of the target database.
    SettingsStore();
    // The store of the version folder `folder`.
    explicit SettingsStore(QString folder);
    ~SettingsStore();
    SettingsStore(SettingsStore const&) = delete;
    SettingsStore& operator=(SettingsStore const&) = delete;

    QString const& folder() const { return _folder; }
    PendingImport const* pendingImport() const { return _pendingImport.get(); }

    bool exists() const;
    // Hands the stored document to every setting and tells what it came to, with what it found for
    // a "settings error:" line. Where the file holds no settings (no file, no table Config, no
    // row), the settings are left as they were and count as loaded: the save writes them there. A
    // "config" file that is no usable database, or holds no document the settings can use (no JSON
    // object, a table Config without its column Value), is moved aside (or left, as `unusable`
    // says), and the settings start from their defaults. Stored settings that cannot be read
    // (another program holds them locked, a read error), or a file that cannot be moved aside, are
    // left in place with the settings as they were. Throws only what no file failure explains.
    SettingsLoad load(Settings& settings, Unusable unusable = Unusable::MovedAside) const;
    // Looks for the newest older version whose settings can be read, else the old INI file, and
    // keeps what it found as the pending import.
    bool findImport();
    // Asks the user whether to import the pending settings; false without any.
    bool askImport() const;
    // Writes the pending document as this version's settings; throws std::logic_error without
    // one.
    void writeImport() const;
    bool importOldIni();

    // Removes the folder of the current program version with everything in it.
    static void removeCurrent();

private:
    QString _folder;
    std::unique_ptr<PendingImport> _pendingImport;
};
