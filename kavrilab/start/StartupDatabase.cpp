#include "StartupDatabase.h"

#include "device/Database.h"
#include "device/DatabaseFileMode.h"
#include "filefailure/SqliteFailure.h"

#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace {

// SQLite's own check of the whole file, which reads every page and holds every index against its
// table: a file cut short or overwritten in part is found here, whatever the program reads of it,
// and so is an index that disagrees with its table, through which a read would find no row, or
// another row, without an error. It answers the one row "ok" for a sound file.
bool passesIntegrityCheck(Database const& database)
{
    QList<QList<QVariant>> const rows = database.query(QStringLiteral("PRAGMA integrity_check;"));
    return rows.size() == 1 && rows.first().size() == 1 &&
           rows.first().first().toString() == QLatin1String("ok");
}

// Whether a statement that names the table `name` (one of the program's own names) finds one:
// SQLite takes a table's name in any case of its ASCII letters, as COLLATE NOCASE compares them.
// Throws as Database::query.
bool statementsFindTable(Database const& database, QString const& name)
{
    static QString const pattern =
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE;");
    return !database.query(pattern.arg(name)).isEmpty();
}

// Every target whose table the program may read: the targets of every language, and every table
// named as a target's table, which a diagram of that device type reads. A target's table is found
// by its name in this letter case only (Database::hasTargetTable), as here.
QList<unsigned short> targetsToRead(Database const& database, QList<QLocale::Language> const& languages)
{
    QSet<unsigned short> ids;
    for (QLocale::Language const language : languages) {
        for (unsigned short const id : database.targets(language).keys())
            ids.insert(id);
    }
    static QRegularExpression const tableName(QStringLiteral("^target(0|[1-9][0-9]{0,4})$"));
    for (QList<QVariant> const& row :
         database.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"))) {
        QRegularExpressionMatch const match = tableName.match(row.value(0).toString());
        uint const id = match.hasMatch() ? match.captured(1).toUInt() : 0x10000u;
        if (id <= 0xFFFFu)
            ids.insert(static_cast<unsigned short>(id));
    }
    QList<unsigned short> sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// What a statement on a readable file that SQLite refused says of the table `table`: the table
// is missing, or a column the statement names, else SQLite's own reason.
FileFailure schemaFailure(Database const& database, QString const& table, QString const& sqliteText)
{
    QString const& path = database.filePath();
    QString const unreadable = StartupDatabase::tr("таблицу %1 не удаётся прочитать: %2").arg(table, sqliteText);
    try {
        if (!statementsFindTable(database, table))
            return SqliteFailure::noTable(path, table);
    } catch (Database::Exception const&) {
        return FileFailure(path, FileFailure::Cause::Unknown, unreadable);
    }
    static QRegularExpression const noColumn(QStringLiteral("^no such column: (.+)$"));
    QRegularExpressionMatch const match = noColumn.match(sqliteText);
    if (match.hasMatch())
        return SqliteFailure::noColumn(path, table, match.captured(1));
    return FileFailure(path, FileFailure::Cause::Unknown, unreadable);
}

// What SQLite's refusal of a read of `table` says: the database's own states that keep a reader
// out (a journal to roll back, a write-ahead log), a missing table or column, else what SQLite's
// result code or the file shows.
FileFailure sqliteFailure(Database const& database, QString const& table, Database::ExceptionSqlite const& failure)
{
    int const primary = SqliteFailure::primaryCode(failure.sqliteCode());
    QString const& path = database.filePath();
    QString const fileName = QFileInfo(path).fileName();
    // A read that SQLite could only make by writing: the rollback of a journal left beside the file,
    // or the shared memory of a write-ahead log.
    if (primary == SQLITE_READONLY && QFileInfo(path + QStringLiteral("-journal")).size() > 0)
        return FileFailure(
            path, FileFailure::Cause::UnfinishedChange,
            StartupDatabase::tr("в журнале %1 рядом с файлом осталась незавершённая запись другой "
                                "программы, а программа только читает файл и не может её отменить")
                .arg(fileName + QStringLiteral("-journal")));
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && DatabaseFileMode::isWriteAheadLog(path))
        return FileFailure(
            path, FileFailure::Cause::UnfinishedChange,
            StartupDatabase::tr("изменения в журнале %1 рядом с файлом нельзя прочитать без права "
                                "записи в его папку")
                .arg(fileName + QStringLiteral("-wal")));
    if (primary == SQLITE_ERROR && !table.isEmpty())
        return schemaFailure(database, table, failure.sqliteText());
    FileFailure const told = SqliteFailure::ofResult(path, failure.sqliteCode(), 0, failure.sqliteText(),
                                                     SqliteFailure::Access::Reading);
    if (told.cause() != FileFailure::Cause::Unknown)
        return told;
    // The file may have changed since it was looked at: what it shows now, else SQLite's reason.
    FileFailure::Cause const cause = FileFailure::ofReading(path).cause();
    if (cause != FileFailure::Cause::Unknown && cause != FileFailure::Cause::Empty)
        return FileFailure(path, cause);
    return told;
}

} // namespace

FileFailure StartupDatabase::check(Database const& database)
{
    QString const& path = database.filePath();
    FileFailure const kind = SqliteFailure::ofFileKinds(path);
    if (!kind.isNull())
        return kind;
    // An empty file is an empty database to SQLite, which then has no table targets.
    FileFailure::Cause const cause = FileFailure::ofReading(path).cause();
    if (cause != FileFailure::Cause::Unknown && cause != FileFailure::Cause::Empty)
        return FileFailure(path, cause);
    // The table the read in progress reads, which its failure is about.
    QString table;
    try {
        if (!passesIntegrityCheck(database))
            return SqliteFailure::damaged(path);
        table = QStringLiteral("targets");
        if (!statementsFindTable(database, table))
            return SqliteFailure::noTable(path, table);
        QList<QLocale::Language> const languages = database.languages();
        if (languages.isEmpty())
            return FileFailure(path, FileFailure::Cause::MissingContent,
                               tr("в таблице targets нет названий устройств ни на одном языке"));
        table = QStringLiteral("keyvalue");
        database.version();
        for (QLocale::Language const language : languages) {
            table = QStringLiteral("targets");
            database.targets(language);
            table = QStringLiteral("docs");
            database.documents(language);
        }
        table.clear();
        for (unsigned short const target : targetsToRead(database, languages)) {
            table = QStringLiteral("target%1").arg(target);
            for (QLocale::Language const language : languages) {
                Database::Table const& read = database.table(target, language);
                read.constants();
                read.registers();
                read.constantGroups();
                read.registerGroups();
            }
        }
    } catch (Database::ExceptionIntConversionFailed const& failure) {
        return FileFailure(path, FileFailure::Cause::UnusableValue,
                           tr("в столбце %2 таблицы %1 есть значение, которое не является числом "
                              "допустимого диапазона")
                               .arg(table, failure.column()));
    } catch (Database::ExceptionSqlite const& failure) {
        return sqliteFailure(database, table, failure);
    } catch (Database::Exception const&) {
        // Of the reads, only the version's finds no row.
        return FileFailure(path, FileFailure::Cause::MissingContent,
                           tr("в таблице keyvalue нет версии программы"));
    }
    return FileFailure();
}

QString StartupDatabase::message(FileFailure const& failure, FileFailure::Shown shown)
{
    QStringList lines{tr("Программа не может начать работу без базы данных целевых устройств.")};
    return (lines + failure.lines(shown)).join(QLatin1Char('\n'));
}
