#include "SqliteFailure.h"

#include <QFileInfo>

#include <sqlite3.h>

int SqliteFailure::primaryCode(int resultCode)
{
    // The primary result code is the low byte of an extended one.
    return resultCode & 0xff;
}

FileFailure SqliteFailure::ofResult(QString const& file, int resultCode, int systemError, QString const& sqliteText,
                                    Access access)
{
    switch (primaryCode(resultCode)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileFailure(file, FileFailure::Cause::Locked);
    case SQLITE_FULL:
        return FileFailure(file, FileFailure::Cause::NoSpace);
    case SQLITE_READONLY:
        return FileFailure::ofWriting(file, systemError, QString()).orElse(FileFailure::Cause::ReadOnlyFile);
    case SQLITE_IOERR: {
        // A failing disk; a full disk and a size limit have causes of their own. A read that fails
        // says nothing about whether the file could be written.
        FileFailure const found = access == Access::Reading
                                      ? FileFailure(file, FileFailure::causeOfError(systemError))
                                      : FileFailure::ofWriting(file, systemError, QString());
        return found.orElse(FileFailure::Cause::InputOutputError);
    }
    case SQLITE_CANTOPEN:
        // A file SQLite needs beside the database (its journal), or the database itself, gone.
        return QFileInfo::exists(file) ? FileFailure::ofWriting(file, systemError, sqliteText)
                                       : FileFailure::ofReading(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return damaged(file);
    default:
        return FileFailure(file, FileFailure::Cause::Unknown, sqliteText);
    }
}

FileFailure SqliteFailure::ofFileKinds(QString const& file)
{
    for (char const* suffix : {"", "-journal", "-wal", "-shm"}) {
        QString const path = file + QLatin1String(suffix);
        FileFailure::Cause const kind = FileFailure::causeOfKind(path);
        if (kind != FileFailure::Cause::Unknown)
            return FileFailure(path, kind);
    }
    return FileFailure();
}

FileFailure SqliteFailure::damaged(QString const& file)
{
    return FileFailure(file, FileFailure::Cause::DamagedDatabase);
}

FileFailure SqliteFailure::noTable(QString const& file, QString const& table)
{
    return FileFailure(file, FileFailure::Cause::MissingContent,
                       tr("в базе данных нет таблицы %1").arg(table));
}

FileFailure SqliteFailure::noColumn(QString const& file, QString const& table, QString const& column)
{
    return FileFailure(file, FileFailure::Cause::MissingContent,
                       tr("в таблице %1 нет столбца %2").arg(table, column));
}

FileFailure SqliteFailure::noRow(QString const& file, QString const& table)
{
    return FileFailure(file, FileFailure::Cause::MissingContent, tr("в таблице %1 нет строки").arg(table));
}
