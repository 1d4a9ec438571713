#include "ConfigDb.h"

#include "ConfigDbError.h"
#include "filefailure/FileFailure.h"
#include "filefailure/SqliteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

#include <sqlite3.h>

namespace {

QString const connectionName = QStringLiteral("config");
char const selectSql[] = "SELECT Value FROM Config;";

// The store's own text, its subject (a path or a statement) and, in parentheses, the file and the
// reason, so that the user can mend it; the file is left out where it is the subject itself.
ConfigDbError failure(ConfigDbError::Cause cause, char const* what, QString const& subject,
                      FileFailure const& why)
{
    std::string text = what + subject.toStdString();
    QString const detail = why.path() == subject ? why.reason() : why.summary();
    if (!detail.isEmpty())
        text += " (" + detail.toStdString() + ")";
    return ConfigDbError(cause, text, why);
}

// The error number of the system call that failed last on the connection, 0 when none did.
// SQLite keeps it with the connection, which is the handle of Qt's driver: the program asks the
// system's SQLite library, which Qt's driver links as well (a test of the store checks that the
// driver reaches this very library).
int systemErrorOf(QSqlDatabase const& db)
{
    QVariant const handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return 0;
    sqlite3* const connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection ? sqlite3_system_errno(connection) : 0;
}

// The database file of a connection, also when it was opened by a "file:" address.
QString databaseFileOf(QSqlDatabase const& db)
{
    QString const name = db.databaseName();
    return db.connectOptions().contains(QStringLiteral("QSQLITE_OPEN_URI")) ? QUrl(name).toLocalFile() : name;
}

// The file a statement failed on and why, from SQLite's result code and the error number of the
// failed system call.
FileFailure failureOfStatement(QSqlDatabase const& db, QSqlError const& error, SqliteFailure::Access access)
{
    return SqliteFailure::ofResult(databaseFileOf(db), error.nativeErrorCode().toInt(), systemErrorOf(db),
                                   error.databaseText(), access);
}

// The failed statement `sql`, with what its failure tells of the stored settings: SQLite's finding
// of a damaged file is the one a new file may replace.
ConfigDbError statementFailure(QSqlDatabase const& db, QSqlError const& error, SqliteFailure::Access access,
                               QString const& sql)
{
    FileFailure const why = failureOfStatement(db, error, access);
    ConfigDbError::Cause const cause = why.cause() == FileFailure::Cause::DamagedDatabase
                                           ? ConfigDbError::Cause::Damaged
                                           : ConfigDbError::Cause::Failed;
    return failure(cause, "query failed: ", sql, why);
}

// Why a folder could not be made: what blocks it (the folder's own path when a file has it, else
// the nearest folder above it that exists) and the reason that shows there.
FileFailure failureOfFolder(QString const& dirPath)
{
    QFileInfo blocked(dirPath);
    while (!blocked.exists() && !blocked.isRoot() && blocked.absolutePath() != blocked.absoluteFilePath())
        blocked = QFileInfo(blocked.absolutePath());
    QString const path = blocked.absoluteFilePath() == QFileInfo(dirPath).absoluteFilePath()
                             ? dirPath
                             : blocked.absoluteFilePath();
    if (!blocked.isDir())
        return FileFailure(path, FileFailure::Cause::NotAFolder);
    // A folder made inside it meets what a new file there would meet.
    return FileFailure(path, FileFailure::ofWriting(path + QStringLiteral("/_"), 0, QString()).cause());
}

// Why a database file could not be opened: what the file and its folder show, else SQLite's text.
FileFailure failureOfOpening(QString const& filePath, QSqlError const& error)
{
    FileFailure const reading = FileFailure::ofReading(filePath);
    if (reading.cause() != FileFailure::Cause::Unknown)
        return reading;
    return FileFailure::ofWriting(filePath, 0, QString())
        .orElse(FileFailure::Cause::Unknown, error.databaseText());
}

// Whether the file holds a table Config, in any letter case as SQLite names tables. A read of the
// list of tables that fails is told as such, never as a table that is not there.
bool hasConfigTable(QSqlDatabase const& db)
{
    QString const sql = QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Config' COLLATE NOCASE;");
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw statementFailure(db, query.lastError(), SqliteFailure::Access::Reading, sql);
    return query.next();
}

// On a file SQLite can read, the one statement of a read fails with an SQL error only when there
// is no table Config with a column Value: no table holds no settings, while a table of another
// shape may hold what a save would drop.
ConfigDbError readFailure(QSqlDatabase const& db, QSqlError const& error)
{
    QString const select = QString::fromLatin1(selectSql);
    if (SqliteFailure::primaryCode(error.nativeErrorCode().toInt()) != SQLITE_ERROR)
        return statementFailure(db, error, SqliteFailure::Access::Reading, select);
    QString const file = databaseFileOf(db);
    if (hasConfigTable(db))
        return failure(ConfigDbError::Cause::UnusableTable, "query failed: ", select,
                       SqliteFailure::noColumn(file, QStringLiteral("Config"), QStringLiteral("Value")));
    return failure(ConfigDbError::Cause::NoDocument, "query failed: ", select,
                   SqliteFailure::noTable(file, QStringLiteral("Config")));
}

QString folderPath(QString const& folder)
{
    return settingsRoot() + QLatin1Char('/') + folder;
}

// Closes the connection when the scope ends, also on a failure; declared before any query on the
// connection so that the queries are gone by then.
class ClosingScope {
public:
    explicit ClosingScope(QSqlDatabase db)
        : _db(std::move(db))
    {
    }
    ~ClosingScope() { _db.close(); }
    ClosingScope(ClosingScope const&) = delete;
    ClosingScope& operator=(ClosingScope const&) = delete;

private:
    QSqlDatabase _db;
};

} // namespace

QString settingsRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QSqlDatabase openConfigDb(QString const& folder, ConfigDbAccess access)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (db.isOpen())
        db.close();
    QString const dirPath = folderPath(folder);
    QDir const dir(dirPath);
    if (access == ConfigDbAccess::CreateMissing && !dir.mkpath(QStringLiteral(".")))
        throw failure(ConfigDbError::Cause::Failed, "failed to create dir path: ", dirPath, failureOfFolder(dirPath));
    QString const filePath = dir.filePath(QStringLiteral("config"));
    // SQLite would wait for good in its open or its first read of a named pipe.
    FileFailure const kind = SqliteFailure::ofFileKinds(filePath);
    if (!kind.isNull())
        throw failure(ConfigDbError::Cause::Failed, "failed to open config DB: ", filePath, kind);
    if (access == ConfigDbAccess::ExistingFile) {
        // SQLite's mode "rw" opens for reading and writing but never creates the file.
        db.setDatabaseName(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    } else {
        db.setDatabaseName(filePath);
        db.setConnectOptions(QString());
    }
    if (!db.open()) {
        ConfigDbError::Cause const cause =
            QFileInfo::exists(filePath) ? ConfigDbError::Cause::Failed : ConfigDbError::Cause::NoDocument;
        throw failure(cause, "failed to open config DB: ", filePath, failureOfOpening(filePath, db.lastError()));
    }
    return db;
}

void execConfigQuery(QSqlDatabase const& db, char const* sql, QVariant const& bound)
{
    QSqlQuery query(db);
    bool ok = query.prepare(QString::fromUtf8(sql));
    if (ok && bound.isValid())
        query.bindValue(0, bound);
    ok = ok && query.exec();
    if (!ok)
        throw statementFailure(db, query.lastError(), SqliteFailure::Access::Writing, QString::fromUtf8(sql));
}

void writeConfigJson(QString const& folder, QByteArray const& json)
{
    QSqlDatabase const db = openConfigDb(folder, ConfigDbAccess::CreateMissing);
    ClosingScope const closing(db);
    execConfigQuery(db, "BEGIN;", QVariant());
    execConfigQuery(db, "DROP TABLE IF EXISTS 'Config';", QVariant());
    execConfigQuery(db, "CREATE TABLE 'Config' (Value BLOB);", QVariant());
    execConfigQuery(db, "INSERT INTO Config VALUES (:json);", QVariant(json));
    execConfigQuery(db, "COMMIT;", QVariant());
}

QByteArray readConfigJson(QString const& folder)
{
    QSqlDatabase const db = openConfigDb(folder, ConfigDbAccess::ExistingFile);
    ClosingScope const closing(db);
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(selectSql)))
        throw readFailure(db, query.lastError());
    if (!query.next())
        throw failure(ConfigDbError::Cause::NoDocument, "no value in query: ", QString::fromLatin1(selectSql),
                      SqliteFailure::noRow(databaseFileOf(db), QStringLiteral("Config")));
    return query.value(0).toByteArray();
}

QString moveConfigAside(QString const& folder)
{
    QDir const dir(folderPath(folder));
    QString aside = dir.filePath(QStringLiteral("config.damaged"));
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = dir.filePath(QStringLiteral("config.damaged.%1").arg(number));
    QString const filePath = dir.filePath(QStringLiteral("config"));
    if (!QFile::rename(filePath, aside))
        throw failure(ConfigDbError::Cause::Damaged, "failed to move config DB aside: ", filePath,
                      FileFailure::ofWriting(filePath, 0, QString()));
    return aside;
}
