#pragma once

#include "FileFailure.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QTemporaryFile;

// The folder the programs' temporary files go to, as mktemp takes it: the one TMPDIR names, /tmp
// where TMPDIR is unset or empty. Qt's own choice falls back to "/" where the named folder is not
// there or its name is not UTF-8 text, and then tells a failure there for a false reason, or
// writes there; here a TMPDIR that names no folder a file can be made in is told, with its value.
class TemporaryFolder {
    Q_DECLARE_TR_FUNCTIONS(TemporaryFolder)

public:
    // The folder, with a null failure; else the failure of a file in it, told with TMPDIR, its
    // value and why no file can be made there: the folder is not there, is no folder, may not be
    // written, or its name is not UTF-8 text.
    static QString path(FileFailure& failure);

    // A new temporary file in the folder, open for reading and writing, removed when the object
    // goes; null with `failure`, naming the file or the name it was to have, where none was made.
    static std::unique_ptr<QTemporaryFile> openFile(FileFailure& failure);
};
