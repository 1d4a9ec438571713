#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

// Holds the lock of a writer on an SQLite file for as long as it lives, as another running program
// does while it writes the file: others may neither read nor write it meanwhile.
class SqliteWriteLock {
public:
    explicit SqliteWriteLock(QString const& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << path.toStdString();
        EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE;"))) << path.toStdString();
    }
    ~SqliteWriteLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name());
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK;"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }
    SqliteWriteLock(SqliteWriteLock const&) = delete;
    SqliteWriteLock& operator=(SqliteWriteLock const&) = delete;

private:
    static QString name() { return QStringLiteral("kavr-test-write-lock"); }
};
