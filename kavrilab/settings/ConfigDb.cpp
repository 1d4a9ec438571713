#include "ConfigDb.h"

#include <QDir>
#include <QSqlQuery>
#include <QStandardPaths>

#include <stdexcept>

namespace {

QString const connectionName = QStringLiteral("config");
char const selectSql[] = "SELECT Value FROM Config;";

std::runtime_error failure(char const* what, QString const& subject)
{
    return std::runtime_error(what + subject.toStdString());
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
    QString const dirPath = settingsRoot() + QLatin1Char('/') + folder;
    QDir const dir(dirPath);
    if (access == ConfigDbAccess::ReadWrite && !dir.mkpath(QStringLiteral(".")))
        throw failure("failed to create dir path: ", dirPath);
    QString const filePath = dir.filePath(QStringLiteral("config"));
    db.setDatabaseName(filePath);
    db.setConnectOptions(access == ConfigDbAccess::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    if (!db.open())
        throw failure("failed to open config DB: ", filePath);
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
        throw failure("query failed: ", QString::fromUtf8(sql));
}

void writeConfigJson(QString const& folder, QByteArray const& json)
{
    QSqlDatabase const db = openConfigDb(folder, ConfigDbAccess::ReadWrite);
    ClosingScope const closing(db);
    execConfigQuery(db, "BEGIN;", QVariant());
    execConfigQuery(db, "DROP TABLE IF EXISTS 'Config';", QVariant());
    execConfigQuery(db, "CREATE TABLE 'Config' (Value BLOB);", QVariant());
    execConfigQuery(db, "INSERT INTO Config VALUES (:json);", QVariant(json));
    execConfigQuery(db, "COMMIT;", QVariant());
}

QByteArray readConfigJson(QString const& folder)
{
    QSqlDatabase const db = openConfigDb(folder, ConfigDbAccess::ReadOnly);
    ClosingScope const closing(db);
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(selectSql)))
        throw failure("query failed: ", QString::fromLatin1(selectSql));
    if (!query.next())
        throw failure("no value in query: ", QString::fromLatin1(selectSql));
    return query.value(0).toByteArray();
}
