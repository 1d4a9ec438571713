#pragma once

#include "AppFolders.h"
#include "CaseName.h"
#include "ProgramProcess.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

// A start of the program as a user makes one, in English: the window with or without this
// version's settings, or a command; run as the program itself.
struct StartRun {
    char const* name;
    // Whether this version's settings are there before the run.
    bool settings;
    // "<good diagram>" stands for a correct diagram in the home.
    QStringList arguments;
    // What a command writes on standard output; null for a window start.
    char const* output;
};

void PrintTo(StartRun const& run, std::ostream* out);

// The bytes of the sound target database beside the test program.
QByteArray soundTargetDatabase();

// The window on a first start and on an account with settings, and the commands that show
// nothing: "--version", "--help", "check-kfd".
extern StartRun const windowAndCommandRuns[5];
// The commands alone.
extern StartRun const commandRuns[3];

// The program copied into a folder of the test's own (whose name holds the characters a path must
// escape where SQLite takes it as an address), where the case lays out the target database; the
// home's settings are the test's own.
class ProgramFolderStart : public AppFolders {
protected:
    void SetUp() override;

    // The path of the target database beside the copy.
    QString databasePath() const { return _folder + QStringLiteral("/main.sqlite"); }
    // The run's arguments, with a correct diagram in place of its marker.
    QStringList argumentsOf(StartRun const& run) const;
    // What a command writes on standard output; for "--version", the version and the copy's path.
    QString outputOf(StartRun const& run) const;

    // Runs the copy where the start must end, with this version's settings saved first where the
    // run has them: exit code 1, on standard error only the message that names `file` and
    // `reason`, and nothing written in the settings or beside the copy.
    void expectRefused(StartRun const& run, QString const& file, QString const& reason);
    // Runs the copy's command on an account without settings (which the end of a command would
    // write): it answers as on a sound database and writes nothing.
    void expectCommandRuns(StartRun const& run);

    // What a run could change, one entry a line: the settings and the copy's folder, the copy
    // itself left out (its digest would cost more than a run).
    std::string writable() const;

    ProgramProcess _process{QString()};
    QString _folder;
};

// The name generator of rows that pair a table's row with a run.
struct ByRowAndRunName {
    template <class Info>
    std::string operator()(Info const& info) const
    {
        return caseNameOf(std::get<0>(info.param).name) + "_" + caseNameOf(std::get<1>(info.param).name);
    }
};
