// What the report of a part of a case run in a child tells, for each way that part can end: its
// lines when it ended well, the trouble (with all it wrote) when it crashed, was killed, exited
// with a code or outlived its bound, and a scene it could not arrange as a skip only where the
// machine grants no file system of a case's own.
#include "CaseName.h"
#include "PrivateFileSystem.h"
#include "ReportingChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct ReportCase {
    char const* name;
    void (*body)();
    int boundMs;
    // The trouble told, "" for none.
    std::string trouble;
    QStringList lines;
    // Whether the body could not arrange its scene.
    bool unarranged;
};

void PrintTo(ReportCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ReportingChildEnd : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportingChildEnd, IsToldAsThePartEnded)
{
    ReportCase const& row = GetParam();
    ReportingChild::Report const report = ReportingChild::run(row.body, row.boundMs);
    if (!row.unarranged) {
        EXPECT_EQ(report.trouble, row.trouble);
        EXPECT_EQ(report.skipped, "");
        EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(row.lines));
        return;
    }
    std::string const noneHere = PrivateFileSystem::whyNoneHere();
    if (noneHere.empty()) {
        EXPECT_EQ(report.trouble, "the child could not arrange its scene, though the machine grants a file system "
                                  "of its own: no disk");
        EXPECT_EQ(report.skipped, "");
    } else {
        EXPECT_EQ(report.trouble, "");
        EXPECT_EQ(report.skipped, "no disk (" + noneHere + ")");
    }
    EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(row.lines));
}

constexpr int kReportBoundMs = 30000;
constexpr int kReportShortMs = 300;

void reportTwoLines()
{
    ReportingChild::report(QStringLiteral("first"));
    ReportingChild::report(QString::fromUtf8("второй"));
}

INSTANTIATE_TEST_SUITE_P(
    ReportingChild, ReportingChildEnd,
    ::testing::Values(
        ReportCase{"ReturnsWithItsLines", reportTwoLines, kReportBoundMs, "", {"first", QString::fromUtf8("второй")},
                   false},
        ReportCase{"ReturnsWithoutALine", [] {}, kReportBoundMs, "", {}, false},
        ReportCase{"Aborts",
                   [] {
                       reportTwoLines();
                       std::abort();
                   },
                   kReportBoundMs, "the child was ended by signal 6; it wrote:\nfirst\nвторой\n",
                   {"first", QString::fromUtf8("второй")}, false},
        // A trap, which the sanitizers leave to the system as a crash.
        ReportCase{"Crashes",
                   [] {
                       ReportingChild::report(QStringLiteral("before"));
                       __builtin_trap();
                   },
                   kReportBoundMs, "the child was ended by signal 4; it wrote:\nbefore\n", {"before"}, false},
        ReportCase{"IsTerminated", [] { std::raise(SIGTERM); }, kReportBoundMs,
                   "the child was ended by signal 15; it wrote:\n", {}, false},
        ReportCase{"Throws", [] { throw std::runtime_error("out of the body"); }, kReportBoundMs,
                   "the child was ended by signal 6; it wrote:\nterminate called after throwing an instance of "
                   "'std::runtime_error'\n  what():  out of the body\n",
                   {"terminate called after throwing an instance of 'std::runtime_error'", "  what():  out of the body"},
                   false},
        ReportCase{"ExitsWithACode",
                   [] {
                       ReportingChild::report(QStringLiteral("line"));
                       _exit(3);
                   },
                   kReportBoundMs, "the child ended with code 3; it wrote:\nline\n", {"line"}, false},
        ReportCase{"OutlivesItsBound",
                   [] {
                       ReportingChild::report(QStringLiteral("started"));
                       for (;;)
                           pause();
                   },
                   kReportShortMs, "the child was still running after 300 ms; it wrote:\nstarted\n", {"started"}, false},
        ReportCase{"CannotArrangeItsScene",
                   [] {
                       ReportingChild::skip("no disk");
                       ReportingChild::report(QStringLiteral("after"));
                   },
                   kReportBoundMs, "", {"after"}, true}),
    ByCaseName());

} // namespace
