#include "StartupDatabase.h"

#include "device/Database.h"
#include "device/DatabaseFileMode.h"

#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace {

using Finding = StartupDatabase::Finding;
using Problem = StartupDatabase::Problem;

// SQLite's primary result codes (the low byte of an extended one) that tell what kept it from a
// file.
int const sqliteError = 1;
int const sqliteBusy = 5;
int const sqliteLocked = 6;
int const sqliteReadOnly = 8;
int const sqliteCorrupt = 11;
int const sqliteCantOpen = 14;
int const sqliteNotADatabase = 26;

// SQLite's own check of the file's structure, which reads every page once: a file cut short or
// overwritten in part is found here, whatever the program reads of it. It answers the one row "ok"
// for a sound file.
bool passesQuickCheck(Database const& database)
{
    QList<QList<QVariant>> const rows = database.query(QStringLiteral("PRAGMA quick_check;"));
    return rows.size() == 1 && rows.first().size() == 1 &&
           rows.first().first().toString() == QLatin1String("ok");
}

// Every target whose table the program may read: the targets of every language, and every table
// named as a target's table, which a diagram of that device type reads.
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

Finding findingOf(Problem problem, QString table = QString(), QString column = QString(), QString detail = QString())
{
    Finding result;
    result.problem = problem;
    result.table = std::move(table);
    result.column = std::move(column);
    result.detail = std::move(detail);
    return result;
}

Finding fileFindingOf(FileFailure::Cause cause)
{
    Finding result;
    result.problem = Problem::File;
    result.cause = cause;
    return result;
}

// What a statement on a readable file that SQLite refused says of the table `table`: the table
// is missing, or a column the statement names, else SQLite's own reason.
Finding schemaFinding(Database const& database, QString const& table, QString const& sqliteText)
{
    try {
        if (!database.hasTable(table))
            return findingOf(Problem::NoTable, table);
    } catch (Database::Exception const&) {
        return findingOf(Problem::TableUnreadable, table, QString(), sqliteText);
    }
    static QRegularExpression const noColumn(QStringLiteral("^no such column: (.+)$"));
    QRegularExpressionMatch const match = noColumn.match(sqliteText);
    if (match.hasMatch())
        return findingOf(Problem::NoColumn, table, match.captured(1));
    return findingOf(Problem::TableUnreadable, table, QString(), sqliteText);
}

// What SQLite's refusal of a read of `table` says, told apart by SQLite's own result code.
Finding sqliteFinding(Database const& database, QString const& table, Database::ExceptionSqlite const& failure)
{
    int const primary = failure.sqliteCode() & 0xff;
    QString const& path = database.filePath();
    if (primary == sqliteBusy || primary == sqliteLocked)
        return fileFindingOf(FileFailure::Cause::Locked);
    if (primary == sqliteCorrupt || primary == sqliteNotADatabase)
        return findingOf(Problem::Damaged);
    // A read that SQLite could only make by writing: the rollback of a journal left beside the file,
    // or the shared memory of a write-ahead log.
    if (primary == sqliteReadOnly && QFileInfo(path + QStringLiteral("-journal")).size() > 0)
        return findingOf(Problem::UnfinishedJournal);
    if ((primary == sqliteReadOnly || primary == sqliteCantOpen) && DatabaseFileMode::isWriteAheadLog(path))
        return findingOf(Problem::WriteAheadLog);
    if (primary == sqliteError && !table.isEmpty())
        return schemaFinding(database, table, failure.sqliteText());
    // The file may have changed since it was looked at: what it shows now, else SQLite's text.
    FileFailure::Cause const cause = FileFailure::ofReading(path).cause();
    if (cause != FileFailure::Cause::Unknown && cause != FileFailure::Cause::Empty)
        return fileFindingOf(cause);
    return findingOf(Problem::Unreadable, QString(), QString(), failure.sqliteText());
}

} // namespace

StartupDatabase::Finding StartupDatabase::check(Database const& database)
{
    // An empty file is an empty database to SQLite, which then has no table targets.
    FileFailure::Cause const cause = FileFailure::ofReading(database.filePath()).cause();
    if (cause != FileFailure::Cause::Unknown && cause != FileFailure::Cause::Empty)
        return fileFindingOf(cause);
    // The table the read in progress reads, which its failure is about.
    QString table;
    try {
        if (!passesQuickCheck(database))
            return findingOf(Problem::Damaged);
        table = QStringLiteral("targets");
        if (!database.hasTable(table))
            return findingOf(Problem::NoTable, table);
        QList<QLocale::Language> const languages = database.languages();
        if (languages.isEmpty())
            return findingOf(Problem::NoLanguage);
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
        return findingOf(Problem::BadValue, table, failure.column());
    } catch (Database::ExceptionSqlite const& failure) {
        return sqliteFinding(database, table, failure);
    } catch (Database::Exception const&) {
        // Of the reads, only the version's finds no row.
        return findingOf(Problem::NoVersion);
    }
    return Finding();
}

namespace {

// The reason of a finding about the database's content, or SQLite's own.
QString reasonOfContent(Finding const& found, QString const& path)
{
    QString const fileName = QFileInfo(path).fileName();
    switch (found.problem) {
    case Problem::Damaged:
        return StartupDatabase::tr("файл повреждён или не является базой данных SQLite");
    case Problem::UnfinishedJournal:
        return StartupDatabase::tr("в журнале %1 рядом с файлом осталась незавершённая запись другой программы, "
                                   "а программа только читает файл и не может её отменить")
            .arg(fileName + QStringLiteral("-journal"));
    case Problem::WriteAheadLog:
        return StartupDatabase::tr("изменения в журнале %1 рядом с файлом нельзя прочитать без права записи в "
                                   "его папку")
            .arg(fileName + QStringLiteral("-wal"));
    case Problem::NoTable:
        return StartupDatabase::tr("в базе данных нет таблицы %1").arg(found.table);
    case Problem::NoColumn:
        return StartupDatabase::tr("в таблице %1 нет столбца %2").arg(found.table, found.column);
    case Problem::TableUnreadable:
        return StartupDatabase::tr("таблицу %1 не удаётся прочитать: %2").arg(found.table, found.detail);
    case Problem::BadValue:
        return StartupDatabase::tr("в столбце %2 таблицы %1 есть значение, которое не является числом "
                                   "допустимого диапазона")
            .arg(found.table, found.column);
    case Problem::NoLanguage:
        return StartupDatabase::tr("в таблице targets нет названий устройств ни на одном языке");
    case Problem::NoVersion:
        return StartupDatabase::tr("в таблице keyvalue нет версии программы");
    case Problem::Unreadable:
        return found.detail;
    case Problem::None:
    case Problem::File:
        break;
    }
    return QString();
}

} // namespace

QString StartupDatabase::message(Finding const& finding, QString const& path)
{
    if (finding.problem == Problem::None)
        return QString();
    FileFailure const failure = finding.problem == Problem::File
                                    ? FileFailure(path, finding.cause)
                                    : FileFailure(path, FileFailure::Cause::Unknown, reasonOfContent(finding, path));
    QStringList lines{tr("Программа не может начать работу без базы данных целевых устройств.")};
    return (lines + failure.lines()).join(QLatin1Char('\n'));
}
