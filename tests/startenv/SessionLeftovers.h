#pragma once

#include "TestDisplays.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// What a session leaves to a shell that outlives it or that another user opens (`su`, `sudo -E`, a
// tmux session after the desktop's end), made in a home of the test's own for the variables of a
// run, by placeholder: "<runtime-of-another-mode>" a runtime folder of mode 0777,
// "<runtime-of-another-user>" one owned by another user (where the test cannot give a folder away,
// the root folder, which is not its own), "<runtime-that-is-a-file>" a file in its place,
// "<session-manager-that-is-gone>" the addresses of a session manager of this host that has ended
// (its abstract socket and its socket in the home, where nothing listens). Each lives as long as
// the object.
class SessionLeftovers {
public:
    explicit SessionLeftovers(QString home);

    // `value` with its placeholder replaced; a null string where what it names could not be made.
    QString resolve(QString const& value);

private:
    QString _home;
    // The home by a short path, for a socket's path.
    std::unique_ptr<ShortFolderPath> _shortHome;
};

// The variables that keep a window run off the caller's own session: no session manager, and a
// message bus that is not there, so that none is looked for through the display either
// (dbus-launch, where it is installed, would start a bus that outlives the run). Paths in `home`.
QList<QPair<QString, QString>> apartFromTheCallersSession(QString const& home);
