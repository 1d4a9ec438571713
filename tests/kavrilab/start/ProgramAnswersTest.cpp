// The commands that only tell something, as a build server runs them: the program itself with no
// screen a person sees, on the offscreen or minimal platform or with no display at all. It must not
// wait for a box nobody can close: it writes the usage or the version on standard output, or the
// "main:" line and the usage (or the failure that ended its start) on standard error, and ends with
// the code of its result; its streams hold nothing but that. A run that waits is killed at the
// bound and fails its case by name.

#include "AppFolders.h"
#include "ProgramProcess.h"
#include "TestDisplays.h"

#include "device/Database.h"
#include "start/CommandAnswers.h"
#include "start/CommandLine.h"

#include "CaseName.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

using namespace DisplayVariables;

enum class AnswerText { Usage, Version, UsageError, StartFailure, Nothing };

struct AnswerCase {
    char const* name;
    QStringList arguments;
    // Empty for no display and no platform chosen.
    char const* platform;
    char const* locale;
    int exitCode;
    AnswerText standardOutput;
    AnswerText standardError;
    // The text after "main: " of a usage error: the parser's.
    char const* mainText;
    // Runs a copy of the program with no target database beside it.
    bool withoutDatabase = false;
    // What the box of a failed start says, with the database's path for %1.
    char const* failure = "";
    // Variables of the run beside those of `platform`, the displays by their placeholders
    // (NamedDisplays); a null value removes the variable.
    QList<QPair<QString, QString>> variables = {};
};

void PrintTo(AnswerCase const& row, std::ostream* out)
{
    *out << row.name;
}

// A run of a copy of the program that finds no target database beside it: the failure is told in
// the system's language, as the database names none.
AnswerCase withoutDatabase(char const* name, QStringList arguments, char const* platform, char const* locale,
                           QList<QPair<QString, QString>> variables = {})
{
    bool const russian = QByteArray(locale).startsWith("ru");
    return AnswerCase{name,
                      std::move(arguments),
                      platform,
                      locale,
                      1,
                      AnswerText::Nothing,
                      AnswerText::StartFailure,
                      "",
                      true,
                      russian
                          ? "Программа не может начать работу без базы данных целевых устройств.\nФайл: %1\n"
                            "Причина: файл не существует."
                          : "The program cannot start without its target database.\nFile: %1\nReason: the "
                            "file does not exist.",
                      std::move(variables)};
}

class ProgramAnswers : public AppFolders, public ::testing::WithParamInterface<AnswerCase> {
protected:
    QByteArray expected(AnswerText what) const
    {
        QByteArray const usage(commandLineUsage);
        bool const russian = QString::fromLatin1(GetParam().locale).startsWith(QLatin1String("ru"));
        switch (what) {
        case AnswerText::Usage:
            return usage;
        case AnswerText::Version:
            return QStringLiteral("VazirLab\n%1%2\n%3%4\n")
                .arg(russian ? QStringLiteral("Версия: ") : QStringLiteral("Version: "),
                     Database::instance()->version().text,
                     russian ? QStringLiteral("Путь: ") : QStringLiteral("Path: "),
                     ProgramProcess::programPath())
                .toUtf8();
        case AnswerText::UsageError:
            return QByteArray("main: ") + GetParam().mainText + '\n' + usage;
        case AnswerText::StartFailure:
            return (QString::fromUtf8(GetParam().failure).arg(_databasePath) + QLatin1Char('\n')).toUtf8();
        case AnswerText::Nothing:
            break;
        }
        return QByteArray();
    }

    // Where the program looks for its target database.
    QString _databasePath;
};

TEST_P(ProgramAnswers, WritesTheTextAtOnceInPlaceOfABox)
{
    AnswerCase const& row = GetParam();
    ProgramProcess process{home(), QString::fromLatin1(row.locale), QString::fromLatin1(row.platform)};
    NamedDisplays displays;
    for (auto const& [name, value] : row.variables)
        process.variables.append(
            {name, value.isNull() ? value : QString::fromStdString(displays.resolve(value.toStdString()))});
    ASSERT_EQ(displays.missing(), "");
    if (row.withoutDatabase) {
        // A folder whose name has no place to break a line for long: a box would show the
        // database's path with places to break put in, the standard error stream has it as given.
        process.program = ProgramProcess::copyProgramTo(file(QStringLiteral("program_of_the_north_pumping_station")));
        ASSERT_FALSE(process.program.isEmpty());
        _databasePath = QFileInfo(process.program).canonicalPath() + QStringLiteral("/main.sqlite");
    }
    ProgramResult const result = process.run(row.arguments);
    ASSERT_TRUE(result.finished) << row.name << " waited for a box; it wrote:\n"
                                 << result.output().toStdString();
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.standardOutput.toStdString(), expected(row.standardOutput).toStdString());
    EXPECT_EQ(result.standardError.toStdString(), expected(row.standardError).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProgramAnswers,
    ::testing::Values(
        AnswerCase{
            "Help", {"--help"}, "offscreen", "en_US.UTF-8", 0, AnswerText::Usage, AnswerText::Nothing, ""},
        AnswerCase{
            "ShortHelp", {"-h"}, "offscreen", "ru_RU.UTF-8", 0, AnswerText::Usage, AnswerText::Nothing, ""},
        AnswerCase{"HelpOnTheMinimalPlatform",
                   {"--help"},
                   "minimal",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   ""},
        AnswerCase{"Version",
                   {"--version"},
                   "offscreen",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   ""},
        // In the system's language, as no language was chosen on this fresh account.
        AnswerCase{"VersionInRussian",
                   {"--version"},
                   "minimal",
                   "ru_RU.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   ""},
        AnswerCase{"MergeKfdWithAResultFileOnly",
                   {"merge-kfd", "merged.kfd"},
                   "offscreen",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "Arguments did not match expected patterns"},
        AnswerCase{"MistypedCommand",
                   {"chek-kfd", "a.kfd"},
                   "offscreen",
                   "ru_RU.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "Arguments did not match expected patterns"},
        AnswerCase{"MistypedOption",
                   {"--verison"},
                   "offscreen",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "Arguments did not match expected patterns"},
        // Where there is no display at all, the commands run on the offscreen platform by
        // themselves.
        AnswerCase{"HelpWithoutADisplay",
                   {"--help"},
                   "",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   ""},
        AnswerCase{"VersionWithoutADisplay",
                   {"--version"},
                   "",
                   "ru_RU.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   ""},
        AnswerCase{"MistypedCommandWithoutADisplay",
                   {"chek-kfd", "a.kfd"},
                   "",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "Arguments did not match expected patterns"},
        AnswerCase{"OptionWithoutItsValue",
                   {"make-sfx", "--kvx"},
                   "minimal",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "--kvx requires an argument"},
        // Without its target database the program has no language to speak but English.
        withoutDatabase("HelpWithoutTheDatabase", {"--help"}, "offscreen", "ru_RU.UTF-8"),
        withoutDatabase("CheckKfdWithoutTheDatabase", {"check-kfd", "a.kfd"}, "minimal", "en_US.UTF-8"),
        withoutDatabase("WindowWithoutTheDatabase", {}, "offscreen", "en_US.UTF-8"),
        withoutDatabase("VersionWithoutTheDatabase", {"--version"}, "minimal", "en_US.UTF-8"),
        withoutDatabase("WindowWithoutTheDatabaseOnTheMinimalPlatform", {}, "minimal", "ru_RU.UTF-8"),
        withoutDatabase("MergeKfdWithoutTheDatabase", {"merge-kfd", "merged.kfd", "a.kfd"}, "offscreen",
                        "en_US.UTF-8"),
        withoutDatabase("CheckKfdWithoutTheDatabaseAndWithoutADisplay", {"check-kfd", "a.kfd"}, "",
                        "ru_RU.UTF-8"),
        // A display that is named but does not answer is as none: the texts go to the streams.
        AnswerCase{"HelpOnAnXDisplayWhereNothingListens",
                   {"--help"},
                   "",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {freeX}},
        AnswerCase{"VersionOnAnXDisplayWhereNothingListens",
                   {"--version"},
                   "",
                   "ru_RU.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {freeX}},
        AnswerCase{"MistypedCommandOnAnXDisplayWhereNothingListens",
                   {"chek-kfd", "a.kfd"},
                   "",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "Arguments did not match expected patterns",
                   false,
                   "",
                   {freeX}},
        AnswerCase{"HelpOnAWaylandDisplayWithNothingBehind",
                   {"-h"},
                   "",
                   "ru_RU.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {noWayland}},
        AnswerCase{"VersionOnAWaylandDisplayWithNothingBehind",
                   {"--version"},
                   "",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {noWayland}},
        AnswerCase{"OptionWithoutItsValueOnAWaylandDisplayWithNothingBehind",
                   {"make-sfx", "--kvx"},
                   "",
                   "en_US.UTF-8",
                   1,
                   AnswerText::Nothing,
                   AnswerText::UsageError,
                   "--kvx requires an argument",
                   false,
                   "",
                   {noWayland}},
        AnswerCase{"VersionOnAnXDisplayThatNeverAnswers",
                   {"--version"},
                   "",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {silentX}},
        // Qt's own options are Qt's: the program's arguments are the others.
        AnswerCase{"HelpAfterQtsOptions",
                   {"-style", "fusion", "--reverse", "--help"},
                   "offscreen",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   ""},
        // The user's platform is the user's, also beside a display that answers, where the program
        // would show its box otherwise.
        AnswerCase{"HelpOnTheUsersPlatformBesideADisplayThatAnswers",
                   {"--help"},
                   "offscreen",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Usage,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {answeringX}},
        AnswerCase{"VersionOnThePlatformOfTheUsersOptionBesideADisplayThatAnswers",
                   {"-platform", "minimal", "--version"},
                   "",
                   "en_US.UTF-8",
                   0,
                   AnswerText::Version,
                   AnswerText::Nothing,
                   "",
                   false,
                   "",
                   {answeringX}},
        withoutDatabase("WindowOnTheUsersPlatformBesideADisplayThatAnswers", {}, "offscreen", "ru_RU.UTF-8",
                        {answeringX}),
        withoutDatabase("WindowOnTheUsersPlatformBesideAnXDisplayWhereNothingListens",
                        {"-platform", "minimal"}, "", "en_US.UTF-8", {freeX})),
    ByCaseName());

struct PlatformCase {
    char const* name;
    CommandAnswers::Road road;
};

class CommandAnswersPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(CommandAnswersPlatform, TakesTheStreamsOnlyWhereBoxesMayGoUnseen)
{
    EXPECT_EQ(CommandAnswers::forPlatform(QString::fromLatin1(GetParam().name)).road(), GetParam().road);
}

INSTANTIATE_TEST_SUITE_P(Platforms, CommandAnswersPlatform,
                         ::testing::Values(PlatformCase{"offscreen", CommandAnswers::Road::Streams},
                                           PlatformCase{"minimal", CommandAnswers::Road::Streams},
                                           PlatformCase{"xcb", CommandAnswers::Road::Boxes},
                                           PlatformCase{"wayland", CommandAnswers::Road::Boxes},
                                           PlatformCase{"wayland-egl", CommandAnswers::Road::Boxes},
                                           // Its viewer may never connect.
                                           PlatformCase{"vnc", CommandAnswers::Road::Streams},
                                           // They show on the machine's own screen, not the session's.
                                           PlatformCase{"eglfs", CommandAnswers::Road::Streams},
                                           PlatformCase{"linuxfb", CommandAnswers::Road::Streams},
                                           PlatformCase{"pluginofanothermaker", CommandAnswers::Road::Streams}),
                         ByCaseName());

} // namespace
