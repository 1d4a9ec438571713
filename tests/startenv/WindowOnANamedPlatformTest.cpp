// The three window programs on a live X display (a server of the test's own) in the sessions users
// have: platforms named in the profile or with Qt's option -platform, of which this Qt lacks some
// ("wayland;xcb", where it has no Wayland platform), a screen named, and what another session
// left (a runtime folder of another mode or user, a session manager that is gone, a style this Qt
// lacks). The program takes the first named platform that can show its window, shows it, and
// ends by itself when the window is closed as a user closes it; its streams hold nothing.

#include "ProgramProcess.h"
#include "SessionLeftovers.h"
#include "ShownWindows.h"
#include "TestDisplays.h"

#include "CaseName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace DisplayVariables;

struct ShownCase {
    char const* name;
    char const* program;
    QStringList arguments;
    // The variables of the session beside DISPLAY, which names the test's server, the displays by
    // their placeholders (NamedDisplays), what a session leaves by its own (SessionLeftovers).
    QList<QPair<QString, QString>> variables;
    // The program's code after its window was closed: the environment's first start ends with 0
    // when the language is not chosen, the uploader stub without a payload with 1.
    int exitCode;
};

void PrintTo(ShownCase const& row, std::ostream* out)
{
    *out << row.name;
}

QPair<QString, QString> sessionVariable(char const* name, char const* value)
{
    return {QString::fromLatin1(name), value ? QString::fromUtf8(value) : QString()};
}

class WindowOnANamedPlatform : public ::testing::TestWithParam<ShownCase> {
protected:
    static void SetUpTestSuite() { displays = new NamedDisplays; }
    static void TearDownTestSuite()
    {
        delete displays;
        displays = nullptr;
    }

    // One server for all rows: Xvfb takes a second to start.
    static NamedDisplays* displays;
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kw-XXXXXX")};
};

NamedDisplays* WindowOnANamedPlatform::displays = nullptr;

TEST_P(WindowOnANamedPlatform, ShowsTheWindowAndWritesNothing)
{
    ShownCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    std::string const server = displays->resolve("<answering-x>");
    ASSERT_EQ(displays->missing(), "");
    QString const runtime = _home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    ProgramProcess process{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    process.program = QString::fromUtf8(row.program);
    process.variables.append({QStringLiteral("DISPLAY"), QString::fromStdString(server)});
    process.variables.append({QStringLiteral("XDG_RUNTIME_DIR"), runtime});
    process.variables.append(apartFromTheCallersSession(_home.path()));
    SessionLeftovers leftovers(_home.path());
    for (auto const& [name, value] : row.variables) {
        QString const resolved =
            value.isNull() ? value
                           : leftovers.resolve(QString::fromStdString(displays->resolve(value.toStdString())));
        ASSERT_FALSE(!value.isNull() && resolved.isNull()) << "the case's " << value.toStdString() << " could not be made";
        process.variables.append({name, resolved});
    }
    // The X keyboard library hands strndup a text without its end, which the sanitizers' strict
    // string checks take for an overflow inside the library: checked as strndup itself reads.
    QString const sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    process.variables.append({QStringLiteral("ASAN_OPTIONS"),
                              sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("strict_string_checks=0")});
    ShownWindows windows(server);
    ASSERT_EQ(windows.failure(), "");

    ProgramResult const result = process.run(row.arguments);

    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    EXPECT_GE(windows.shown(), 1) << "no window was shown on " << server;
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, row.exitCode) << result.output().toStdString();
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    EXPECT_EQ(result.standardError.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, WindowOnANamedPlatform,
    ::testing::Values(
        // This Qt has no Wayland platform: the windows show on X.
        ShownCase{"EnvironmentOnWaylandThenX", KAVR_PROGRAM_PATH, {}, {platform("wayland;xcb")}, 0},
        ShownCase{"BusMonitorOnWaylandThenX", KAVR_KCM_PATH, {}, {platform("wayland;xcb")}, 0},
        ShownCase{"UploaderStubOnWaylandThenX", KAVR_KXSFX_PATH, {"en"}, {platform("wayland;xcb")}, 1},
        ShownCase{"EnvironmentsBoxOfItsUsageOnWaylandThenX", KAVR_PROGRAM_PATH, {"--help"}, {platform("wayland;xcb")}, 0},
        ShownCase{"EnvironmentOnTheXOfTheOptionBesideAWaylandOfTheVariable", KAVR_PROGRAM_PATH, {"-platform", "xcb"},
                  {platform("wayland")}, 0},
        ShownCase{"BusMonitorAfterANameThisQtLacks", KAVR_KCM_PATH, {}, {platform("kavr-nosuch;XCB")}, 0},
        ShownCase{"UploaderStubOnTheScreenNamed", KAVR_KXSFX_PATH, {"ru", "-f"},
                  {platform("xcb"), sessionVariable("DISPLAY", "<answering-x>.0")}, 1},
        ShownCase{"EnvironmentWithoutANamedPlatform", KAVR_PROGRAM_PATH, {}, {}, 0}),
    ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    Sessions, WindowOnANamedPlatform,
    ::testing::Values(
        ShownCase{"EnvironmentWithAStyleThisQtLacks", KAVR_PROGRAM_PATH, {}, {sessionVariable("QT_STYLE_OVERRIDE", "kvantum")}, 0},
        ShownCase{"EnvironmentWithTheStyleOptionOfAStyleThisQtLacks", KAVR_PROGRAM_PATH, {"-style", "kvantum"}, {}, 0},
        // A style this Qt has is taken as before.
        ShownCase{"BusMonitorWithAStyleThisQtHas", KAVR_KCM_PATH, {}, {sessionVariable("QT_STYLE_OVERRIDE", "fusion")}, 0},
        ShownCase{"BusMonitorInARuntimeFolderOfAnotherMode", KAVR_KCM_PATH, {},
                  {sessionVariable("XDG_RUNTIME_DIR", "<runtime-of-another-mode>")}, 0},
        ShownCase{"UploaderStubInARuntimeFolderOfAnotherUser", KAVR_KXSFX_PATH, {"en"},
                  {sessionVariable("XDG_RUNTIME_DIR", "<runtime-of-another-user>")}, 1},
        ShownCase{"EnvironmentWithoutARuntimeFolder", KAVR_PROGRAM_PATH, {}, {sessionVariable("XDG_RUNTIME_DIR", nullptr)}, 0},
        ShownCase{"EnvironmentWithASessionManagerThatIsGone", KAVR_PROGRAM_PATH, {},
                  {sessionVariable("SESSION_MANAGER", "<session-manager-that-is-gone>")}, 0},
        ShownCase{"BusMonitorWithASessionManagerThatIsGone", KAVR_KCM_PATH, {},
                  {sessionVariable("SESSION_MANAGER", "<session-manager-that-is-gone>")}, 0}),
    ByCaseName());

} // namespace
