#pragma once

#include "FileFailure.h"

#include <QByteArray>
#include <QString>

// The whole content of a file the environment and the bus monitor read (a diagram, a parameter
// table, a help document, settings), through WholeInput: only a regular file, or the pipe a shell
// hands a command in a file's place, is read; anything else is told with what it is, unread.
class InputFileRead {
public:
    // The content of the file at `path`, with a null failure; else nothing, and the file with the
    // reason: what the path names where that is no file, a pipe past its bound, the reason a failed
    // open or read shows.
    static FileFailure read(QString const& path, QByteArray& bytes);

    // The failure of the file at `path` where it names a folder, a named pipe, a socket or a
    // device, for a reader that opens the file itself; null for an input file and for a path that
    // names nothing, which that reader tells. Nothing is opened.
    static FileFailure refusedKind(QString const& path);

    // Whether `path` names a regular file, or a shell's pipe, that a reader may open.
    static bool isInputFile(QString const& path);
};
