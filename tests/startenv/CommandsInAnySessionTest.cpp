// The environment's commands and answers in the sessions users have: a platform named in the
// profile (QT_QPA_PLATFORM, Qt's option -platform) that this Qt lacks or whose display does not
// answer, a runtime folder of another mode or user, a style this Qt has no style for. A command
// (check-kfd, merge-kfd, make-sfx) needs no display and asks none: beside a display that takes the
// connection and never answers it never connects, which would cost it the question's bound. An
// answer (--help, --version, a usage error) goes to the standard streams where nothing named can
// show its box. Each run ends as the same run in a session that names nothing, with the same code
// and the same streams, byte for byte: the program's own lines, once, and no signal. The files the
// commands are given lie in a folder of the suite's, so that the run in a session that names
// nothing is made once for each command line.

#include "ProgramProcess.h"
#include "SessionLeftovers.h"
#include "TestDisplays.h"

#include "CaseName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

using namespace DisplayVariables;

struct SessionCase {
    char const* name;
    // "<missing>" stands for a file of the case's folder that is not there, "<output>" for one that
    // a command would write there.
    QStringList arguments;
    // The variables of the session, the displays by their placeholders (NamedDisplays), what a
    // session leaves by its own (SessionLeftovers); none else of displays and platforms are set.
    QList<QPair<QString, QString>> variables;
    // Qt's options, given before the arguments.
    QStringList qtOptions = {};
};

void PrintTo(SessionCase const& row, std::ostream* out)
{
    *out << row.name;
}

QPair<QString, QString> runtimeFolderOf(char const* value)
{
    return {QStringLiteral("XDG_RUNTIME_DIR"), QString::fromUtf8(value)};
}

QPair<QString, QString> const styleThisQtLacks{QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("kvantum-dark")};

class CommandInAnySession : public ::testing::TestWithParam<SessionCase> {
protected:
    static void SetUpTestSuite()
    {
        files = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/kf-XXXXXX"));
        cleanRuns = new std::map<QStringList, ProgramResult>;
    }
    static void TearDownTestSuite()
    {
        delete cleanRuns;
        delete files;
        cleanRuns = nullptr;
        files = nullptr;
    }

    // The run of `arguments` in a session that names nothing, made once for all rows that give
    // them: their files lie in the suite's folder.
    static ProgramResult const& cleanRun(QStringList const& arguments)
    {
        auto found = cleanRuns->find(arguments);
        if (found == cleanRuns->end())
            found = cleanRuns->emplace(arguments, ProgramProcess{files->path(), QStringLiteral("en_US.UTF-8"), QString()}.run(arguments))
                        .first;
        return found->second;
    }

    static QTemporaryDir* files;
    static std::map<QStringList, ProgramResult>* cleanRuns;
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kc-XXXXXX")};
};

QTemporaryDir* CommandInAnySession::files = nullptr;
std::map<QStringList, ProgramResult>* CommandInAnySession::cleanRuns = nullptr;

TEST_P(CommandInAnySession, EndsAsInASessionThatNamesNothing)
{
    SessionCase const& row = GetParam();
    ASSERT_TRUE(files->isValid());
    ASSERT_TRUE(_home.isValid());
    QString const runtime = _home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    NamedDisplays displays(QFile::encodeName(runtime).toStdString());
    QStringList arguments;
    for (QString const& argument : row.arguments) {
        if (argument == QLatin1String("<missing>"))
            arguments.append(files->filePath(QStringLiteral("missing.kfd")));
        else if (argument == QLatin1String("<output>"))
            arguments.append(files->filePath(QStringLiteral("output")));
        else
            arguments.append(argument);
    }

    ProgramResult const& expected = cleanRun(arguments);
    ASSERT_TRUE(expected.finished) << expected.output().toStdString();
    ASSERT_EQ(expected.signal, 0) << expected.output().toStdString();

    ProgramProcess session{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    session.variables.append({QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(displays.runtimeFolder())});
    session.variables.append({QStringLiteral("XAUTHORITY"), _home.filePath(QStringLiteral("no-authority"))});
    SessionLeftovers leftovers(_home.path());
    for (auto const& [name, value] : row.variables) {
        QString const resolved = leftovers.resolve(QString::fromStdString(displays.resolve(value.toStdString())));
        ASSERT_FALSE(resolved.isNull()) << "the case's " << value.toStdString() << " could not be made";
        session.variables.append({name, resolved});
    }
    QStringList qtOptions;
    for (QString const& option : row.qtOptions)
        qtOptions.append(QString::fromStdString(displays.resolve(option.toStdString())));
    ASSERT_EQ(displays.missing(), "");

    ProgramResult const result = session.run(qtOptions + arguments);

    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.signal, 0) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, expected.exitCode);
    EXPECT_EQ(result.standardOutput.toStdString(), expected.standardOutput.toStdString());
    EXPECT_EQ(result.standardError.toStdString(), expected.standardError.toStdString());
    EXPECT_EQ(displays.connectionsTaken(), 0) << "the run connected to a display";
}

QStringList const checkKfd{QStringLiteral("check-kfd"), QStringLiteral("<missing>")};
QStringList const mergeKfd{QStringLiteral("merge-kfd"), QStringLiteral("<output>"), QStringLiteral("<missing>")};
QStringList const makeSfx{QStringLiteral("make-sfx"),     QStringLiteral("--kvx"), QStringLiteral("<missing>"),
                          QStringLiteral("--parameters"), QStringLiteral("<missing>"), QStringLiteral("--sfx"),
                          QStringLiteral("<output>")};
QStringList const help{QStringLiteral("--help")};
QStringList const version{QStringLiteral("--version")};
QStringList const mistyped{QStringLiteral("chek-kfd"), QStringLiteral("a.kfd")};

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandInAnySession,
    ::testing::Values(
        // A display that never answers, named beside each platform: a command that asked would wait
        // for it and connect.
        SessionCase{"CheckKfdOnANamedX", checkKfd, {platform("xcb"), silentX}},
        SessionCase{"MergeKfdOnANamedWayland", mergeKfd, {platform("wayland"), silentX, compositor}},
        SessionCase{"MakeSfxOnWaylandThenX", makeSfx, {platform("wayland;xcb"), silentX, compositor}},
        SessionCase{"CheckKfdOnANameThisQtLacks", checkKfd, {platform("nosuch"), silentX}},
        SessionCase{"MergeKfdOnAFrameBufferThatIsNotThere", mergeKfd,
                    {platform("linuxfb:fb=/dev/kavr-no-fb"), silentX}},
        SessionCase{"MakeSfxOnAnEglDevice", makeSfx, {platform("eglfs"), silentX, compositor}},
        SessionCase{"CheckKfdOnAnEglDisplay", checkKfd, {platform("minimalegl"), silentX}},
        SessionCase{"CheckKfdOnAListThatNamesNothing", checkKfd, {platform(";")}},
        SessionCase{"MergeKfdOnTheXOfTheOption", mergeKfd, {silentX}, {"-platform", "xcb"}},
        SessionCase{"MakeSfxOnAnEmptyPlatformOption", makeSfx, {platform("xcb")}, {"-platform", ""}},
        SessionCase{"CheckKfdOnTheDisplayOfTheOption", checkKfd, {platform("xcb")}, {"-display", "<silent-x>"}},
        SessionCase{"CheckKfdBesideACompositorAlone", checkKfd, {compositor}},
        SessionCase{"MergeKfdOnAScreenTheServerLacks", mergeKfd, {platform("xcb"),
                                                                  {QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>.1")}}},
        // What another session left.
        SessionCase{"CheckKfdInARuntimeFolderOfAnotherMode", checkKfd, {runtimeFolderOf("<runtime-of-another-mode>")}},
        SessionCase{"MergeKfdInARuntimeFolderOfAnotherUser", mergeKfd, {runtimeFolderOf("<runtime-of-another-user>")}},
        SessionCase{"MakeSfxInARuntimeFolderThatIsAFile", makeSfx, {runtimeFolderOf("<runtime-that-is-a-file>")}},
        SessionCase{"CheckKfdWithAStyleThisQtLacks", checkKfd, {styleThisQtLacks}},
        SessionCase{"MakeSfxWithTheStyleOptionOfAStyleThisQtLacks", makeSfx, {}, {"-style", "kvantum"}}),
    ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    Answers, CommandInAnySession,
    ::testing::Values(
        SessionCase{"HelpOnANamedXWhereNothingListens", help, {platform("xcb"), freeX}},
        SessionCase{"VersionOnANamedWaylandBesideNoDisplay", version, {platform("wayland")}},
        SessionCase{"HelpOnWaylandThenXWhereNothingListens", help, {platform("wayland;xcb"), freeX, compositor}},
        SessionCase{"UsageErrorOnANameThisQtLacks", mistyped, {platform("nosuch"), freeX}},
        SessionCase{"VersionOnAnEglDeviceThatIsNotThere", version, {platform("eglfs")}},
        SessionCase{"HelpOnAFrameBufferThatIsNotThere", help, {platform("linuxfb:fb=/dev/kavr-no-fb")}},
        SessionCase{"UsageErrorOnAListThatNamesNothing", mistyped, {platform(";")}},
        SessionCase{"HelpOnTheXOfTheOptionWhereNothingListens", help, {platform("offscreen"), freeX}, {"-platform", "xcb"}},
        SessionCase{"VersionOnAScreenTheServerLacks", version,
                    {{QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>.1")}}},
        SessionCase{"HelpOnANamedXOnAScreenTheServerLacks", help,
                    {platform("xcb"), {QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>.2")}}},
        // The client library writes the server's reason for a refusal on standard error.
        SessionCase{"VersionOnAnXThatRefusesUs", version, {refusingX}},
        SessionCase{"UsageErrorOnANamedXThatRefusesUs", mistyped, {platform("xcb"), refusingX}},
        SessionCase{"HelpInARuntimeFolderOfAnotherUser", help, {runtimeFolderOf("<runtime-of-another-user>")}},
        SessionCase{"VersionWithAStyleThisQtLacks", version, {styleThisQtLacks}}),
    ByCaseName());

} // namespace
