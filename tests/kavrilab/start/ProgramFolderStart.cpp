/*
 * Runs a copy of the program from a folder of the case's own and checks how the start ends. SetUp
 * makes the copy; expectRefused and expectCommandRuns then turn a row into arguments, run the copy
 * and compare what it could write before and after. The rows are shared constants, so a diagram's
 * path and the version stand in them as markers, which argumentsOf and outputOf replace for the
 * case at hand.
 */
#include "ProgramFolderStart.h"

#include "AppDiagrams.h"
#include "DatabaseStartRefusal.h"
#include "FileKinds.h"

#include "device/Database.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "start/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString const goodDiagramMarker = QStringLiteral("<good diagram>");

} // namespace

void PrintTo(StartRun const& run, std::ostream* out)
{
    *out << run.name;
}

StartRun const windowAndCommandRuns[5] = {
    {"FirstStart", false, {}, nullptr},
    {"Window", true, {}, nullptr},
    {"Version", true, {"--version"}, "<version>"},
    {"Help", false, {"--help"}, commandLineUsage},
    {"CheckKfd", true, {"check-kfd", goodDiagramMarker}, ""},
};

// Copied by index, so a change to the order of the table above changes which runs count as
// commands. It must stay below that table, whose elements are built first.
StartRun const commandRuns[3] = {windowAndCommandRuns[2], windowAndCommandRuns[3], windowAndCommandRuns[4]};

void ProgramFolderStart::SetUp()
{
    AppFolders::SetUp();
    _process.home = home();
    _process.program = ProgramProcess::copyProgramTo(file(QStringLiteral("program folder #2 ?%41 ё")));
    ASSERT_FALSE(_process.program.isEmpty());
    _folder = QFileInfo(_process.program).canonicalPath();
}

QByteArray soundTargetDatabase()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/main.sqlite"));
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ProgramFolderStart::argumentsOf(StartRun const& run) const
{
    QStringList arguments = run.arguments;
    for (QString& argument : arguments) {
        // Only the copy of the list is changed; the shared row keeps its marker for the next case.
        if (argument == goodDiagramMarker)
            argument = AppDiagrams::saveAndGate(file(QStringLiteral("good.kfd")));
    }
    return arguments;
}

QString ProgramFolderStart::outputOf(StartRun const& run) const
{
    if (QLatin1String(run.output) != QLatin1String("<version>"))
        return QString::fromUtf8(run.output);
    return QStringLiteral("VazirLab\nVersion: %1\nPath: %2\n")
        .arg(Database::instance()->version().text, QFileInfo(_process.program).canonicalFilePath());
}

void ProgramFolderStart::expectRefused(StartRun const& run, QString const& file, QString const& reason)
{
    QStringList const arguments = argumentsOf(run);
    if (run.settings) {
        Settings::instance()->save();
        // Without this, a row with settings could pass unnoticed as a first start.
        ASSERT_TRUE(SettingsStore().exists());
    }
    // Taken after the settings are saved, so they count as there before the run.
    std::string const before = writable();

    ProgramResult const result = _process.run(arguments);

    expectDatabaseStartRefusal(result, file, reason);
    EXPECT_EQ(writable(), before);
}

void ProgramFolderStart::expectCommandRuns(StartRun const& run)
{
    QStringList const arguments = argumentsOf(run);
    std::string const before = writable();

    ProgramResult const result = _process.run(arguments);

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).toStdString(), outputOf(run).toStdString());
    EXPECT_EQ(result.standardError.toStdString(), "");
    EXPECT_EQ(writable(), before);
}

std::string ProgramFolderStart::writable() const
{
    QStringList const entries =
        entriesBelow(home() + QStringLiteral("/config")) + entriesBelow(_folder, {_folder + QLatin1Char('/') + QFileInfo(_process.program).fileName()});
    return entries.join(QLatin1Char('\n')).toStdString();
}
