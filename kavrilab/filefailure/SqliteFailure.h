#pragma once

#include "filefailure/FileFailure.h"

#include <QCoreApplication>
#include <QString>

// Why SQLite could not use a database file, told as a file failure: from SQLite's result code
// (another program's lock, a full disk, a damaged file), the error number of the system call that
// failed, or what the file and its folder show; and the reasons of a database that opens but lacks
// what the program reads. The target database and the settings database tell one cause in one text.
class SqliteFailure {
    Q_DECLARE_TR_FUNCTIONS(SqliteFailure)

public:
    enum class Access { Reading, Writing };

    // The primary result code of SQLite's result code `resultCode`, extended or primary.
    static int primaryCode(int resultCode);

    // The failure of a statement on `file`: `resultCode` is SQLite's result code (extended or
    // primary), `systemError` the error number SQLite kept of the failed system call (0 for none),
    // `sqliteText` SQLite's own text, the reason of a failure of no kind named here.
    static FileFailure ofResult(QString const& file, int resultCode, int systemError, QString const& sqliteText,
                                Access access);

    // What keeps SQLite from opening the database `file` at all: the file, or a file SQLite opens
    // beside it (its journal, its write-ahead log and the log's index), names no regular file. On a
    // named pipe SQLite's open or its first read would wait for good. Null when each is a regular
    // file or is not there. Call it before SQLite opens the file; it opens nothing itself.
    static FileFailure ofFileKinds(QString const& file);

    // A file SQLite finds malformed or takes for no database.
    static FileFailure damaged(QString const& file);
    static FileFailure noTable(QString const& file, QString const& table);
    static FileFailure noColumn(QString const& file, QString const& table, QString const& column);
    // A table that holds no row where the program reads one.
    static FileFailure noRow(QString const& file, QString const& table);
};
