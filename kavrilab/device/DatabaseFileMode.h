#pragma once

#include <QString>

// How SQLite has to be asked to read the target database file. A file in write-ahead-log mode
// is read through a shared-memory file beside it, which SQLite makes on the first read; in a folder
// this user may not write (a program installed by the system) it cannot, and refuses the file. When
// no write-ahead log beside the file holds changes, the file alone holds all of its content: it is
// then read as an unchangeable file, which needs nothing beside it.
class DatabaseFileMode {
public:
    // Whether the SQLite file at `path` says in its header that it is in write-ahead-log mode.
    static bool isWriteAheadLog(QString const& path);
    // Whether the file at `path` is to be read as an unchangeable file: in write-ahead-log mode,
    // without changes in a log beside it, in a folder this user may not write.
    static bool readsAsUnchangeable(QString const& path);
    // The SQLite URI that reads the file at `path` as an unchangeable file.
    static QString unchangeableUri(QString const& path);
};
