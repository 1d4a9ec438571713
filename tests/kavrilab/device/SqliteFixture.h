#pragma once

#include <QString>
#include <QStringList>

// Runs `statements` on a new SQLite file at `path` (the tests' own small databases). Fails the
// current test when a statement fails.
void runSqlite(QString const& path, QStringList const& statements);

// A connection name not used before in this process.
QString uniqueConnectionName();
