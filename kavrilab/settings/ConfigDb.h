#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The settings database of a program version: the SQLite file "config" in the version's folder
// under the settings root, holding the table Config with one row, the UTF-8 text of the settings
// document. Every failure is a ConfigDbError that carries the file and the reason (its file
// failure), with a message naming the path or statement and then, in parentheses, the file and the
// reason in the language in use: "query failed: DROP TABLE IF EXISTS 'Config';
// (/home/user/.config/Vazir/VazirLab/2.5/config: the file is locked by another program)". What
// SQLite reports of the file (a lock, a full disk, a read-only file, folder or disk, a size limit)
// is told as the file failure's reason; what it finds in the file (a damaged database, no table
// Config) in the store's own words.

enum class ConfigDbAccess {
    // Never creates the folder or the file: reading an older version's settings must leave that
    // folder as it is. The file is opened for writing all the same, since only a writer can roll
    // back a write that was cut off (a hot journal), and a reader must do so before it can read.
    ExistingFile,
    // Creates the folder and the file when they are missing.
    CreateMissing,
};

// The writable application configuration location (organisation "Vazir", application "VazirLab").
QString settingsRoot();

// The process-wide connection "config", opened on the "config" file of `folder` under the
// settings root; for CreateMissing the folder is created first.
QSqlDatabase openConfigDb(QString const& folder, ConfigDbAccess access);

// Prepares and runs `sql` on `db`, binding `bound` to placeholder 0 when it is valid.
void execConfigQuery(QSqlDatabase const& db, char const* sql, QVariant const& bound);

// Replaces the stored document of `folder` in one transaction: on a failure the old one stays.
void writeConfigJson(QString const& folder, QByteArray const& json);

// The stored document of `folder`, exactly as stored.
QByteArray readConfigJson(QString const& folder);

// Renames the "config" file of `folder` to the first free name of "config.damaged",
// "config.damaged.2", ... beside it, so that a file the program cannot use is kept for the user
// while a new one takes its place. Returns the new path; throws when the file cannot be renamed.
QString moveConfigAside(QString const& folder);
