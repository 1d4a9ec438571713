#pragma once

#include <QDir>
#include <QString>

// Where a dialog's start that is relative or empty is taken: in the working folder, as Qt takes
// it; but where the working folder's name is not text, Qt would take it in a folder of another
// name, so it is taken in the home folder instead.
class RelativeStart {
public:
    // The folder a relative start is taken in: the working folder, else the home folder.
    static QDir folder();
    // `path` as a dialog is to start at: as given where it is absolute or the working folder's
    // name is text, else in the home folder (the home folder itself for an empty one).
    static QString path(QString const& path);
};
