// What the bus monitor writes on its standard streams through a whole capture: its own program,
// over the controller emulator's bus (EmulatedBusRun.cpp), started as a user starts it, captures,
// sets a filter and is closed. Its worker and window note every step in diagnostic lines, which a
// user's run writes nowhere; a developer's run, with the rule that turns them on, writes them on
// standard error.

#include "DiagnosticLinesShown.h"
#include "ProgramProcess.h"

#include "CaseName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The lines of the run that do not depend on the machine (the window's font lines do), in the
// order the run makes them.
std::vector<std::string> const capturesLines = {
    // The start, on the GUI thread and then on the worker's.
    "Thread::setMode() 1 false false",
    "Thread::run() 1 false",
    "device connected",
    // The filter.
    "Thread::setFilters() 1",
    "Thread::D::setFilters() 1",
    // The stop as the window closes.
    "Thread::abort()",
};

struct StreamsCase {
    char const* name;
    // Whether the run's QT_LOGGING_RULES turns them on; a user's sets none.
    bool rulesTurnThemOn;
};

void PrintTo(StreamsCase const& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<std::string> linesOf(QByteArray const& stream)
{
    std::vector<std::string> lines;
    for (QByteArray const& line : stream.split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// Whether `wanted` appear in `lines` in their order, with other lines between them.
bool holdsInOrder(std::vector<std::string> const& lines, std::vector<std::string> const& wanted)
{
    auto next = wanted.begin();
    for (std::string const& line : lines) {
        if (next != wanted.end() && line == *next)
            ++next;
    }
    return next == wanted.end();
}

class ProgramStreams : public ::testing::TestWithParam<StreamsCase> {
protected:
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kcm-XXXXXX")};
};

TEST_P(ProgramStreams, HoldTheDiagnosticLinesOnlyWhereADeveloperTurnsThemOn)
{
    StreamsCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    ProgramProcess process{_home.path()};
    if (row.rulesTurnThemOn)
        process.variables.append({QStringLiteral("QT_LOGGING_RULES"), DiagnosticLinesShown::rule()});

    ProgramResult const result = process.run(QStringList());

    ASSERT_TRUE(result.finished) << "the monitor did not end; it wrote:\n" << result.output().toStdString();
    // 3: the capture was not connected.
    ASSERT_EQ(result.exitCode, 0) << "it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    if (!row.rulesTurnThemOn) {
        EXPECT_EQ(result.standardError.toStdString(), "");
        return;
    }
    // Each line names the category it came through, as Qt's message format has it.
    std::string const category = std::string(diagnosticLines().categoryName()) + ": ";
    std::vector<std::string> lines;
    for (std::string const& line : linesOf(result.standardError)) {
        EXPECT_EQ(line.rfind(category, 0), 0u) << line;
        lines.push_back(line.substr(std::min(line.size(), category.size())));
    }
    EXPECT_TRUE(holdsInOrder(lines, capturesLines)) << result.standardError.toStdString();
    // The window's lines too.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](std::string const& line) { return line.rfind("impl->fontPointSizeMin ", 0) == 0; }),
        1)
        << result.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramStreams,
                         ::testing::Values(StreamsCase{"OfAUser", false}, StreamsCase{"OfADeveloper", true}),
                         ByCaseName());

} // namespace
