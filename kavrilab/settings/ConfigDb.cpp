#include "ConfigDb.h"

#include "ConfigDbError.h"
#include "filefailure/FileFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString const connectionName = QStringLiteral("config");
char const selectSql[] = "SELECT Value FROM Config;";

// The store's own text, its subject (a path or a statement) and, in parentheses, what is known of
// the reason: the file and the system's reason, so that the user can mend it.
ConfigDbError failure(ConfigDbError::Cause cause, char const* what, QString const& subject,
                      QString const& why)
{
    std::string text = what + subject.toStdString();
    if (!why.isEmpty())
        text += " (" + why.toStdString() + ")";
    return ConfigDbError(cause, text);
}

// SQLite's primary result codes (the low byte of an extended code) that say something about the
// file rather than about the moment.
int const sqliteSqlError = 1;
int const sqliteCorrupt = 11;
int const sqliteNotADatabase = 26;
// The codes that tell why a file could not be used.
int const sqliteBusy = 5;
int const sqliteLocked = 6;
int const sqliteReadOnly = 8;
int const sqliteFull = 13;
int const sqliteCantOpen = 14;

int sqliteResultOf(QSqlError const& error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

// The database file of a connection, also when it was opened by a "file:" address.
QString databaseFileOf(QSqlDatabase const& db)
{
    QString const name = db.databaseName();
    return db.connectOptions().contains(QStringLiteral("QSQLITE_OPEN_URI")) ? QUrl(name).toLocalFile() : name;
}

// The file a statement failed on and why: another connection's lock, a full disk, or what the
// file and its folder show when SQLite could not write or open; else SQLite's own text.
FileFailure fileFailureOfStatement(QSqlDatabase const& db, QSqlError const& error)
{
    QString const file = databaseFileOf(db);
    QString const sqliteText = error.databaseText();
    switch (sqliteResultOf(error)) {
    case sqliteBusy:
    case sqliteLocked:
        return FileFailure(file, FileFailure::Cause::Locked);
    case sqliteFull:
        return FileFailure(file, FileFailure::Cause::NoSpace);
    case sqliteReadOnly:
    case sqliteCantOpen:
        return FileFailure::ofWriting(file, 0, sqliteText);
    default:
        return FileFailure(file, FileFailure::Cause::Unknown, sqliteText);
    }
}

// Why a folder could not be made: what blocks it (the folder's own path when a file has it, else
// the nearest folder above it that exists) and the reason that shows.
QString whyNoFolder(QString const& dirPath)
{
    QFileInfo blocked(dirPath);
    while (!blocked.exists() && !blocked.isRoot() && blocked.absolutePath() != blocked.absoluteFilePath())
        blocked = QFileInfo(blocked.absolutePath());
    FileFailure::Cause cause = FileFailure::Cause::NotAFolder;
    if (blocked.isDir()) {
        // A folder made inside it meets what a new file there would meet.
        cause =
            FileFailure::ofWriting(blocked.absoluteFilePath() + QStringLiteral("/_"), 0, QString()).cause();
    }
    FileFailure const failure(blocked.absoluteFilePath(), cause);
    return failure.path() == QFileInfo(dirPath).absoluteFilePath() ? failure.reason() : failure.summary();
}

// Why a database file could not be opened: what the file and its folder show, else SQLite's text.
QString whyNotOpened(QString const& filePath, QSqlError const& error)
{
    FileFailure const failed = QFileInfo::exists(filePath)
                                   ? FileFailure::ofWriting(filePath, 0, error.databaseText())
                                   : FileFailure::ofReading(filePath);
    return failed.reason();
}

ConfigDbError::Cause causeOfStatementFailure(QSqlError const& error)
{
    int const result = sqliteResultOf(error);
    if (result == sqliteCorrupt || result == sqliteNotADatabase)
        return ConfigDbError::Cause::Damaged;
    return ConfigDbError::Cause::Failed;
}

// On a file SQLite can read, the one statement of a read fails with an SQL error only when there
// is no table Config with a column Value: no table holds no settings, while a table of another
// shape may hold what a save would drop.
ConfigDbError::Cause causeOfReadFailure(QSqlDatabase const& db, QSqlError const& error)
{
    if (sqliteResultOf(error) != sqliteSqlError)
        return causeOfStatementFailure(error);
    bool const hasConfig = db.tables().contains(QStringLiteral("Config"), Qt::CaseInsensitive);
    return hasConfig ? ConfigDbError::Cause::UnusableTable : ConfigDbError::Cause::NoDocument;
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
        throw failure(ConfigDbError::Cause::Failed, "failed to create dir path: ", dirPath,
                      whyNoFolder(dirPath));
    QString const filePath = dir.filePath(QStringLiteral("config"));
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
        throw failure(cause, "failed to open config DB: ", filePath, whyNotOpened(filePath, db.lastError()));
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
        throw failure(causeOfStatementFailure(query.lastError()), "query failed: ", QString::fromUtf8(sql),
                      fileFailureOfStatement(db, query.lastError()).summary());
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
        throw failure(causeOfReadFailure(db, query.lastError()),
                      "query failed: ", QString::fromLatin1(selectSql),
                      fileFailureOfStatement(db, query.lastError()).summary());
    if (!query.next())
        throw failure(ConfigDbError::Cause::NoDocument, "no value in query: ", QString::fromLatin1(selectSql),
                      databaseFileOf(db));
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
                      FileFailure::ofWriting(filePath, 0, QString()).reason());
    return aside;
}
