#pragma once

#include <QCoreApplication>
#include <QString>

class Database;

// The target database as the start needs it: a sound SQLite file with the table targets, at least
// one language and the program version. Without them there is no settings folder, no language and
// no target to draw for, so the start ends with a message that names the file and what is wrong
// with it, before anything is shown or written.
class StartupDatabase {
    Q_DECLARE_TR_FUNCTIONS(StartupDatabase)

public:
    enum class Problem { None, Missing, Unreadable, Damaged, NoTargets, NoLanguage, NoVersion };

    // Reads what the start needs, in that order, and gives the first thing it found wrong. Its
    // reads are the ones the start makes anyway: they are kept by the database.
    static Problem check(Database const& database);

    // The message of a problem, in the language of the translator at the time of the call.
    static QString message(Problem problem, QString const& path);
};
