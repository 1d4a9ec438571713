// What the three window programs write on their standard streams while their windows are up: only
// their own lines, and here none. Neither the trace lines of their code (the bus monitor's font and
// table traces) nor Qt's notice of a session without XDG_RUNTIME_DIR reach the user's terminal.
// The windows run on a real X server, as in a session that has no runtime folder, until the test
// ends them.

#include "ProgramProcess.h"
#include "SessionLeftovers.h"
#include "TestDisplays.h"

#include "CaseName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

struct StreamsCase {
    char const* name;
    char const* program;
    QStringList arguments;
};

void PrintTo(StreamsCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Long enough for a window to be built and shown by a sanitizer build on a loaded machine.
constexpr int windowUpMs = 6000;

class WindowProgramStreams : public ::testing::TestWithParam<StreamsCase> {
protected:
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/ks-XXXXXX")};
};

TEST_P(WindowProgramStreams, HoldNothingButTheProgramsOwnLines)
{
    StreamsCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    NamedDisplays displays;
    ProgramProcess process{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    process.program = QString::fromUtf8(row.program);
    process.variables.append({QStringLiteral("DISPLAY"), QString::fromStdString(displays.resolve("<answering-x>"))});
    ASSERT_EQ(displays.missing(), "");
    process.variables.append(apartFromTheCallersSession(_home.path()));
    process.stopAfterMs = windowUpMs;
    // The X keyboard library hands strndup a text without its end, which the sanitizers' strict
    // string checks take for an overflow inside the library: checked as strndup itself reads.
    QString const sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    process.variables.append({QStringLiteral("ASAN_OPTIONS"),
                              sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("strict_string_checks=0")});

    ProgramResult const result = process.run(row.arguments);

    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.signal, SIGTERM) << "the window was not up; exit code " << result.exitCode << ", it wrote:\n"
                                      << result.output().toStdString();
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    EXPECT_EQ(result.standardError.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowProgramStreams,
                         ::testing::Values(StreamsCase{"Environment", KAVR_PROGRAM_PATH, {}},
                                           StreamsCase{"BusMonitor", KAVR_KCM_PATH, {}},
                                           // The stub alone: its box says that it carries no payload.
                                           StreamsCase{"UploaderStub", KAVR_KXSFX_PATH, {"en"}}),
                         ByCaseName());

} // namespace
