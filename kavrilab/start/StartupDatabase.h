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
    // Runs the reads the program makes of the database (the languages, the version, and for each
    // language the targets, the documents and every target table), in that order, after SQLite's
    // check of the whole file, and gives the first thing it found wrong: the file and the reason,
    // in the language of the translator at the call; a null failure when the program can use it.
    // A path SQLite would wait on (the file, or one SQLite opens beside it, that is no regular
    // file) is refused before SQLite opens anything.
    // These reads are the database's own, which keeps their results, so the program later gets
    // what the check read; SQLite's check and the list of tables are the check's own.
    static FileFailure check(Database const& database);

    // The message of a failure `check` found: what the start cannot do, the file and the reason.
    static QString message(FileFailure const& failure, FileFailure::Shown shown = FileFailure::Shown::InABox);
};
