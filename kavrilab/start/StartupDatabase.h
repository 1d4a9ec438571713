#pragma once

#include "filefailure/FileFailure.h"

#include <QCoreApplication>
#include <QString>

class Database;

// The target database as the program will read it: a sound SQLite file with the table targets, at
// least one language, the program version, and for every language the targets, the documents and
// the tables of the targets, every value converting as the program converts it. Without them there
// is no settings folder, no language, no agreement or no target to draw for, and a read that failed
// later would fail inside the window; so the start ends with a message that names the file and
// what is wrong with it, before anything is shown or written.
class StartupDatabase {
    Q_DECLARE_TR_FUNCTIONS(StartupDatabase)

public:
    enum class Problem {
        None,
        // The file cannot be used as a file: `cause` says why (missing, a folder, no right to read
        // it, locked by another program).
        File,
        // SQLite finds it damaged, or takes it for no database.
        Damaged,
        // A journal beside it holds an unfinished change, which only a program that may write
        // could roll back.
        UnfinishedJournal,
        // Its write-ahead log holds changes that cannot be read without the right to write in its
        // folder.
        WriteAheadLog,
        // SQLite cannot read it for a reason of its own, in `detail`.
        Unreadable,
        // The database has no table `table`.
        NoTable,
        // The table `table` has no column `column`.
        NoColumn,
        // The table `table` cannot be read; `detail` is SQLite's reason.
        TableUnreadable,
        // The column `column` of the table `table` holds a value that does not convert.
        BadValue,
        // The table targets names no target in any language.
        NoLanguage,
        // The table keyvalue holds no program version.
        NoVersion,
    };

    struct Finding {
        Problem problem = Problem::None;
        FileFailure::Cause cause = FileFailure::Cause::Unknown;
        QString table;
        QString column;
        QString detail;
    };

    // Runs the reads the program makes of the database (the languages, the version, and for each
    // language the targets, the documents and every target table), in that order, after SQLite's
    // check of the whole file, and gives the first thing it found wrong. These reads are the
    // database's own, which keeps their results, so the program later gets what the check read;
    // SQLite's check and the list of tables are the check's own.
    static Finding check(Database const& database);

    // The message of a finding about the file at `path`: what the start cannot do, the file and
    // the reason, in the language of the translator at the time of the call. Empty for none.
    static QString message(Finding const& finding, QString const& path);
};
