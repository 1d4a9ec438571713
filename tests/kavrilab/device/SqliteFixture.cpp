/*
 * Builds small SQLite files through Qt's SQL module, under connection names unique within the
 * process.
 */
#include "SqliteFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

void runSqlite(QString const& path, QStringList const& statements)
{
    // The inner block destroys the database handle and its queries before removeDatabase(), which
    // must not be called while a connection is still in use.
    QString const name = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (QString const& statement : statements) {
            QSqlQuery query(db);
            // A failed statement is reported with its text, and the remaining ones still run.
            EXPECT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString uniqueConnectionName()
{
    static int counter = 0;
    return QStringLiteral("test-connection-%1").arg(++counter);
}
