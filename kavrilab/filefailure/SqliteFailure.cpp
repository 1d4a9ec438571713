#include "SqliteFailure.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

FileFailure toldAs(QString const& file, QString const& reason)
{
    return FileFailure(file, FileFailure::Cause::Unknown, reason);
}

} // namespace

FileFailure SqliteFailure::ofResult(QString const& file, int resultCode, int systemError, QString const& sqliteText,
                                    Access access)
{
    // The primary result code is the low byte of an extended one.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileFailure(file, FileFailure::Cause::Locked);
    case SQLITE_FULL:
        return FileFailure(file, FileFailure::Cause::NoSpace);
    case SQLITE_READONLY: {
        FileFailure const found = FileFailure::ofWriting(file, systemError, QString());
        return found.cause() == FileFailure::Cause::Unknown ? FileFailure(file, FileFailure::Cause::ReadOnlyFile)
                                                            : found;
    }
    case SQLITE_IOERR: {
        // A failing disk; a full disk and a size limit have causes of their own. A read that fails
        // says nothing about whether the file could be written.
        QString const inputOutput = tr("ошибка ввода-вывода");
        if (access == Access::Reading)
            return FileFailure(file, FileFailure::causeOfError(systemError), inputOutput);
        return FileFailure::ofWriting(file, systemError, inputOutput);
    }
    case SQLITE_CANTOPEN:
        // A file SQLite needs beside the database (its journal), or the database itself, gone.
        return QFileInfo::exists(file) ? FileFailure::ofWriting(file, systemError, sqliteText)
                                       : FileFailure::ofReading(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return damaged(file);
    default:
        return toldAs(file, sqliteText);
    }
}

FileFailure SqliteFailure::damaged(QString const& file)
{
    return toldAs(file, tr("файл повреждён или не является базой данных SQLite"));
}

FileFailure SqliteFailure::noTable(QString const& file, QString const& table)
{
    return toldAs(file, tr("в базе данных нет таблицы %1").arg(table));
}

FileFailure SqliteFailure::noColumn(QString const& file, QString const& table, QString const& column)
{
    return toldAs(file, tr("в таблице %1 нет столбца %2").arg(table, column));
}
