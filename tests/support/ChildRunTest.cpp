// What the child-run helper reports of a body: how the child ended (its signal or exit code), all
// it wrote on its standard error and whether it ended within its bound, for each way a body can
// end; and that none of its children leaves a core, wherever the system would write one.
#include "CaseName.h"
#include "ChildRun.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// More than a pipe holds, so that the child is still writing while the helper reads.
std::string const longReason(256 * 1024, 'r');

struct ChildRunCase {
    char const* name;
    void (*body)();
    int boundMs;
    bool inTime;
    int signal;
    int exitCode;
    std::string standardError;
};

void PrintTo(ChildRunCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ChildRunEnd : public ::testing::TestWithParam<ChildRunCase> {};

TEST_P(ChildRunEnd, IsReportedAsTheChildEnded)
{
    ChildRunCase const& row = GetParam();
    auto const started = std::chrono::steady_clock::now();
    ChildEnd const end = runInChild(row.body, row.boundMs);
    auto const took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(end.inTime, row.inTime);
    EXPECT_EQ(end.signal, row.signal) << strsignal(end.signal);
    EXPECT_EQ(end.exitCode, row.exitCode);
    EXPECT_EQ(end.standardError, row.standardError);
    if (!row.inTime) {
        EXPECT_GE(took, std::chrono::milliseconds(row.boundMs)) << "given up before the bound";
    }
}

constexpr int kInTimeMs = 30000;
constexpr int kShortMs = 300;

INSTANTIATE_TEST_SUITE_P(
    ChildRun, ChildRunEnd,
    ::testing::Values(
        ChildRunCase{"Returns", [] {}, kInTimeMs, true, 0, 0, ""},
        ChildRunCase{"WritesToStandardErrorAndReturns", [] { std::fputs("the reason\n", stderr); },
                     kInTimeMs, true, 0, 0, "the reason\n"},
        ChildRunCase{"WritesMoreThanAPipeHolds",
                     [] {
                         for (std::size_t written = 0; written < longReason.size();) {
                             ssize_t const wrote =
                                 write(STDERR_FILENO, longReason.data() + written, longReason.size() - written);
                             if (wrote <= 0)
                                 _exit(9);
                             written += static_cast<std::size_t>(wrote);
                         }
                     },
                     kInTimeMs, true, 0, 0, longReason},
        ChildRunCase{"Aborts",
                     [] {
                         std::fputs("assertion failed: a reason\n", stderr);
                         std::abort();
                     },
                     kInTimeMs, true, SIGABRT, -1, "assertion failed: a reason\n"},
        ChildRunCase{"Traps", [] { __builtin_trap(); }, kInTimeMs, true, SIGILL, -1, ""},
        ChildRunCase{"IsTerminated", [] { std::raise(SIGTERM); }, kInTimeMs, true, SIGTERM, -1, ""},
        ChildRunCase{"ExitsWithACode", [] { _exit(3); }, kInTimeMs, true, 0, 3, ""},
        // As a plain program ends: the test program's copy in the child runs no further case.
        ChildRunCase{"Throws", [] { throw std::runtime_error("out of the body"); }, kInTimeMs, true, SIGABRT,
                     -1,
                     "terminate called after throwing an instance of 'std::runtime_error'\n"
                     "  what():  out of the body\n"},
        ChildRunCase{"OutlivesItsBound",
                     [] {
                         std::fputs("started\n", stderr);
                         for (;;)
                             pause();
                     },
                     kShortMs, false, SIGKILL, -1, "started\n"}),
    ByCaseName());

// A core size limit as high as the system allows, for as long as it lives: what `ulimit -c
// unlimited` gives a shell.
class CoresAllowed {
public:
    CoresAllowed()
    {
        getrlimit(RLIMIT_CORE, &_saved);
        rlimit raised = _saved;
        raised.rlim_cur = raised.rlim_max;
        setrlimit(RLIMIT_CORE, &raised);
    }
    ~CoresAllowed() { setrlimit(RLIMIT_CORE, &_saved); }
    CoresAllowed(CoresAllowed const&) = delete;
    CoresAllowed& operator=(CoresAllowed const&) = delete;

    bool possible() const { return _saved.rlim_max != 0; }

private:
    rlimit _saved{};
};

// Where the kernel writes a core: a name relative to the crashing process's folder, a path, or a
// program it hands the core to ("|...").
std::string corePattern()
{
    std::ifstream in("/proc/sys/kernel/core_pattern");
    std::string pattern;
    std::getline(in, pattern);
    return pattern;
}

struct CoreCase {
    char const* name;
    // Ends the child in `folder` by SIGABRT, the folder being its working folder.
    void (*abortIn)(char const* folder);
};

void PrintTo(CoreCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ChildRunCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(ChildRunCore, IsNotDumped)
{
    CoresAllowed const cores;
    if (!cores.possible())
        GTEST_SKIP() << "the hard core size limit is 0: no process dumps core here";
    std::string const pattern = corePattern();
    if (pattern.empty() || pattern[0] == '|' || pattern[0] == '/')
        GTEST_SKIP() << "cores go to \"" << pattern << "\", which this case does not look into";
    std::filesystem::path const folder = std::filesystem::path(::testing::TempDir()) / "core-folder";
    std::filesystem::create_directories(folder);
    std::string const folderName = folder.string();
    auto const abortIn = GetParam().abortIn;

    ChildEnd const end = runInChild([&] { abortIn(folderName.c_str()); });
    EXPECT_TRUE(end.inTime);
    EXPECT_EQ(end.signal, SIGABRT) << end.standardError;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        ADD_FAILURE() << "left " << entry.path() << " (" << entry.file_size() << " bytes)";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(ChildRun, ChildRunCore,
                         ::testing::Values(CoreCase{"OfTheBody",
                                                    [](char const* folder) {
                                                        if (chdir(folder) != 0)
                                                            _exit(8);
                                                        std::abort();
                                                    }},
                                           // An exec makes the program dumpable again.
                                           CoreCase{"OfAProgramTheBodyRuns",
                                                    [](char const* folder) {
                                                        if (chdir(folder) != 0)
                                                            _exit(8);
                                                        execl("/bin/sh", "sh", "-c", "kill -ABRT $$", nullptr);
                                                        _exit(7);
                                                    }}),
                         ByCaseName());

} // namespace
