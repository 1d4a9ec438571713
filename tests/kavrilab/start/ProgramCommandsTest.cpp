// The program's commands run as a script runs them: the kavrilab program itself, started on an
// account that has no settings of this version and with no display that could answer a dialog. A
// command must do its work at once, without the first-start dialogs, end with the code of its
// result and leave no settings behind; a run that waits for a dialog fails on the time bound.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"
#include "TestDisplays.h"

#include "CaseName.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace DisplayVariables;

class ProgramCommands : public AppFolders {
protected:
    // Runs the program with `arguments` under the test's own home, offscreen, on a system whose
    // language is that of `locale`.
    ProgramResult run(QStringList const& arguments, QString const& locale = QStringLiteral("en_US.UTF-8"))
    {
        return ProgramProcess{home(), locale}.run(arguments);
    }

    QString saveDiagram(QString const& name, int copies)
    {
        return AppDiagrams::saveAndGate(file(name), copies);
    }

    // Whatever the run wrote below the configuration folder.
    QStringList configEntries() const
    {
        return QDir(home() + QStringLiteral("/config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

struct CommandCase {
    char const* name;
    char const* locale;
    int exitCode;
    // The text the program writes after "main: ", null when it must write no "main:" line.
    char const* failure;
};

void PrintTo(CommandCase const& row, std::ostream* out)
{
    *out << row.name;
}

class FreshAccountCommand : public ProgramCommands, public ::testing::WithParamInterface<CommandCase> {
protected:
    QStringList argumentsOf(QString const& name)
    {
        QString const good = saveDiagram(QStringLiteral("good.kfd"), 1);
        if (name == QLatin1String("CheckKfdOfACorrectDiagram"))
            return {QStringLiteral("check-kfd"), good};
        if (name == QLatin1String("CheckKfdOfAFailingDiagram"))
            return {QStringLiteral("check-kfd"), saveDiagram(QStringLiteral("twice.kfd"), 2)};
        if (name == QLatin1String("MergeKfd"))
            return {QStringLiteral("merge-kfd"), file(QStringLiteral("merged.kfd")), good, good};
        if (name == QLatin1String("MergeKfdOfAMissingInput"))
            return {QStringLiteral("merge-kfd"), file(QStringLiteral("merged.kfd")), good,
                    file("missing.kfd")};
        return {QStringLiteral("make-sfx"),       QStringLiteral("--kvx"),
                file(QStringLiteral("none.kvx")), QStringLiteral("--parameters"),
                file(QStringLiteral("none.txt")), QStringLiteral("--sfx"),
                file(QStringLiteral("out"))};
    }
};

TEST_P(FreshAccountCommand, RunsAtOnceWithTheCodeOfItsResultAndWritesNoSettings)
{
    QString const name = QString::fromLatin1(GetParam().name);
    ProgramResult const result = run(argumentsOf(name), QString::fromLatin1(GetParam().locale));
    ASSERT_TRUE(result.finished) << "the command waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output().toStdString();
    if (!GetParam().failure)
        EXPECT_FALSE(result.output().contains(QStringLiteral("main:"))) << result.output().toStdString();
    else
        EXPECT_TRUE(
            result.output().contains(QStringLiteral("main: ") + QString::fromLatin1(GetParam().failure)))
            << result.output().toStdString();
    EXPECT_TRUE(configEntries().isEmpty()) << configEntries().join(' ').toStdString();
    EXPECT_EQ(QFile::exists(file(QStringLiteral("merged.kfd"))), name == QLatin1String("MergeKfd"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("out"))));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FreshAccountCommand,
    ::testing::Values(CommandCase{"CheckKfdOfACorrectDiagram", "ru_RU.UTF-8", 0, nullptr},
                      // In the system's language, as no language was chosen: English here (the ASCII text
                      // reads the same in any encoding of the program's output).
                      CommandCase{"CheckKfdOfAFailingDiagram", "en_US.UTF-8", 1,
                                  "The same write register is used more than once in the diagram:"},
                      CommandCase{"MergeKfd", "ru_RU.UTF-8", 0, nullptr},
                      CommandCase{"MergeKfdOfAMissingInput", "ru_RU.UTF-8", 1, ""},
                      CommandCase{"MakeSfxOfMissingFiles", "ru_RU.UTF-8", 1, ""}),
    [](::testing::TestParamInfo<CommandCase> const& info) { return std::string(info.param.name); });

struct NoDisplayCase {
    char const* name;
    // The command, run on the and gate drawn `copies` times (two use one write register twice).
    char const* command;
    int copies;
    int exitCode;
    // "%1" stands for the folder of the case's files.
    char const* standardError;
    // A display named that does not answer, by its placeholder (NamedDisplays); none for none.
    QList<QPair<QString, QString>> variables = {};
};

void PrintTo(NoDisplayCase const& row, std::ostream* out)
{
    *out << row.name;
}

class NoDisplayCommand : public ProgramCommands, public ::testing::WithParamInterface<NoDisplayCase> {
protected:
    QStringList arguments()
    {
        NoDisplayCase const& row = GetParam();
        QString const diagram = saveDiagram(QStringLiteral("diagram.kfd"), row.copies);
        QString const command = QString::fromLatin1(row.command);
        if (command == QLatin1String("merge-kfd"))
            return {command, file(QStringLiteral("merged.kfd")), diagram, diagram};
        if (command == QLatin1String("make-sfx"))
            return {command,
                    QStringLiteral("--kvx"),
                    file(QStringLiteral("none.kvx")),
                    QStringLiteral("--kfd"),
                    diagram,
                    QStringLiteral("--parameters"),
                    file(QStringLiteral("none.txt")),
                    QStringLiteral("--sfx"),
                    file(QStringLiteral("out"))};
        return {command, diagram};
    }
};

// Where there is no display at all (no DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or runtime
// folder), or one that is named but does not answer, the command runs on the offscreen platform by
// itself; its error stream holds its own messages only.
TEST_P(NoDisplayCommand, RunsOnItsOwnAndWritesOnlyItsOwnMessages)
{
    NoDisplayCase const& row = GetParam();
    ProgramProcess process{home(), QStringLiteral("en_US.UTF-8"), QString()};
    NamedDisplays displays;
    for (auto const& [name, value] : row.variables)
        process.variables.append({name, QString::fromStdString(displays.resolve(value.toStdString()))});
    ProgramResult const result = process.run(arguments());
    ASSERT_TRUE(result.finished) << "the command waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    EXPECT_EQ(result.standardError.toStdString(),
              QString::fromUtf8(row.standardError).replace(QStringLiteral("%1"), home()).toStdString());
    EXPECT_TRUE(configEntries().isEmpty()) << configEntries().join(' ').toStdString();
    EXPECT_EQ(QFile::exists(file(QStringLiteral("merged.kfd"))), QByteArray(row.command) == "merge-kfd");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoDisplayCommand,
    ::testing::Values(
        NoDisplayCase{"CheckKfdOfACorrectDiagram", "check-kfd", 1, 0, ""},
        NoDisplayCase{"CheckKfdOfAFailingDiagram", "check-kfd", 2, 1,
                      "main: The same write register is used more than once in the diagram:\n\"OUT1\"\n"},
        NoDisplayCase{"MergeKfd", "merge-kfd", 1, 0, ""},
        NoDisplayCase{"MakeSfxOfAMissingKvxFile", "make-sfx", 1, 1,
                      "main: sfx: failed to read file (%1/none.kvx: the file does not exist)\n"},
        NoDisplayCase{"CheckKfdOnAnXDisplayWhereNothingListens", "check-kfd", 1, 0, "", {freeX}},
        NoDisplayCase{"CheckKfdOfAFailingDiagramOnAWaylandDisplayWithNothingBehind",
                      "check-kfd",
                      2,
                      1,
                      "main: The same write register is used more than once in the diagram:\n\"OUT1\"\n",
                      {noWayland}},
        NoDisplayCase{"MergeKfdOnAnXDisplayWhereNothingListens", "merge-kfd", 1, 0, "", {freeX}},
        NoDisplayCase{"MergeKfdOnAWaylandDisplayWithNothingBehind", "merge-kfd", 1, 0, "", {noWayland}},
        NoDisplayCase{"MakeSfxOnAnXDisplayWhereNothingListens",
                      "make-sfx",
                      1,
                      1,
                      "main: sfx: failed to read file (%1/none.kvx: the file does not exist)\n",
                      {freeX, noWayland}},
        NoDisplayCase{"MakeSfxOnAWaylandDisplayWithNothingBehind",
                      "make-sfx",
                      1,
                      1,
                      "main: sfx: failed to read file (%1/none.kvx: the file does not exist)\n",
                      {noWayland}}),
    ByCaseName());

// With this version's settings present, a command reads them and writes them back with the version,
// as a window run does.
TEST_F(ProgramCommands, OnAnAccountWithSettingsWritesThemBack)
{
    Settings::instance()->Diagram.InitialZoom.set(150);
    Settings::instance()->save();
    ASSERT_TRUE(SettingsStore().exists());

    ProgramResult const result =
        run({QStringLiteral("check-kfd"), saveDiagram(QStringLiteral("good.kfd"), 1)});
    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    Settings::instance()->load(QJsonObject());
    SettingsStore().load(*Settings::instance());
    EXPECT_EQ(Settings::instance()->Diagram.InitialZoom.get(), 150);
    EXPECT_EQ(Settings::instance()->Application.Version.get(), SettingsStore().folder());
}

} // namespace
