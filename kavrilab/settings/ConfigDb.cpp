#include "ConfigDb.h"

#include "ConfigDbError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString const connectionName = QStringLiteral("config");
char const selectSql[] = "SELECT Value FROM Config;";

ConfigDbError failure(ConfigDbError::Cause cause, char const* what, QString const& subject)
{
    return ConfigDbError(cause, what + subject.toStdString());
}

// SQLite's primary result codes (the low byte of an extended code) that say something about the
// file rather than about the moment.
int const sqliteSqlError = 1;
int const sqliteCorrupt = 11;
int const sqliteNotADatabase = 26;

int sqliteResultOf(QSqlError const& error)
{
    return error.nativeErrorCode().toInt() & 0xff;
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
        throw failure(ConfigDbError::Cause::Failed, "failed to create dir path: ", dirPath);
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
        throw failure(cause, "failed to open config DB: ", filePath);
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
        throw failure(causeOfStatementFailure(query.lastError()), "query failed: ", QString::fromUtf8(sql));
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
                      "query failed: ", QString::fromLatin1(selectSql));
    if (!query.next())
        throw failure(ConfigDbError::Cause::NoDocument,
                      "no value in query: ", QString::fromLatin1(selectSql));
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
        throw failure(ConfigDbError::Cause::Damaged, "failed to move config DB aside: ", filePath);
    return aside;
}
