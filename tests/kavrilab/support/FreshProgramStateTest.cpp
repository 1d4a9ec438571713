// Every case of a program with FreshProgramState starts on the defaults of the settings and without
// a wait cursor, whatever the case before it left: a probe program runs a case that leaves both
// behind and then one that looks, once with the listener and once without it.
#include "CaseName.h"
#include "ChildProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Far above the start of a sanitized Qt program on a loaded machine.
constexpr int probeTimeoutMs = 60000;

struct FreshStateCase {
    char const* name;
    char const* program;
    int exitCode;
    // How the looking case ends, and how many of its ten checks fail.
    char const* ending;
    int failedChecks;
};

void PrintTo(FreshStateCase const& row, std::ostream* out)
{
    *out << row.name;
}

int countOf(std::string const& text, std::string const& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class FreshProgramStateProbe : public ::testing::TestWithParam<FreshStateCase> {};

TEST_P(FreshProgramStateProbe, DecidesWhatTheCaseAfterALeakingOneMeets)
{
    FreshStateCase const& row = GetParam();
    // The probe's cases run in the order written whatever this run was asked for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (QString const& key : environment.keys()) {
        if (key.startsWith(QLatin1String("GTEST_")))
            environment.remove(key);
    }
    ChildProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QString::fromUtf8(row.program), {QStringLiteral("--gtest_brief=0")});
    bool const finished = probe.waitForStarted(probeTimeoutMs) && probe.waitForFinished(probeTimeoutMs);
    if (!finished)
        probe.kill();
    std::string const output = QString::fromUtf8(probe.readAll()).toStdString();
    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(probe.exitCode(), row.exitCode) << output;

    std::size_t const leaking = output.find("[       OK ] LeftBehind.ByACaseThatChangesTheSettingsAndOpensAFile (");
    std::size_t const looking =
        output.find(std::string(row.ending) + " MetAfterwards.TheSettingsAtTheirDefaultsAndNoWaitCursor (");
    ASSERT_NE(leaking, std::string::npos) << output;
    ASSERT_NE(looking, std::string::npos) << output;
    EXPECT_LT(leaking, looking) << "the looking case ran first";
    EXPECT_EQ(countOf(output, "FreshStateProbe.cpp:"), row.failedChecks) << output;
}

// Without the listener the looking case meets everything the leaking one left in the program: the
// three settings (four checks), the restore-defaults flag and the wait cursor (two checks); its own
// load of the stored settings meets nothing of the leaking case's loads either way (three checks).
INSTANTIATE_TEST_SUITE_P(Listener, FreshProgramStateProbe,
                         ::testing::Values(FreshStateCase{"linked", KAVR_FRESH_STATE_PROBE, 0, "[       OK ]", 0},
                                           FreshStateCase{"missing", KAVR_BARE_STATE_PROBE, 1, "[  FAILED  ]", 7}),
                         ByCaseName());

} // namespace
