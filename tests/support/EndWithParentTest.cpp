// A child that asks to end with its parent ends when the parent ends, also when the parent ended
// before it asked. The parent is a child of the helper's, and the grandchild holds its standard
// error: the helper sees the pipe close only once the grandchild is gone.
#include "CaseName.h"
#include "ChildRun.h"
#include "EndWithParent.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Longer than the helper's bound: a grandchild that outlives its parent tells so on the pipe.
constexpr unsigned kOrphanLifetimeSeconds = 20;
constexpr int kBoundMs = 10000;

[[noreturn]] void liveOnAsAnOrphan()
{
    sleep(kOrphanLifetimeSeconds);
    std::fputs("the child outlived its parent\n", stderr);
    _exit(0);
}

// The parent ends once the child has asked.
void parentEndsAfterTheCall()
{
    int asked[2];
    if (pipe(asked) != 0)
        _exit(20);
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child < 0)
        _exit(21);
    if (child == 0) {
        close(asked[0]);
        endWithParent(parent);
        if (write(asked[1], "a", 1) != 1)
            _exit(22);
        liveOnAsAnOrphan();
    }
    close(asked[1]);
    char done = 0;
    if (read(asked[0], &done, 1) != 1)
        _exit(23);
    _exit(0);
}

// The parent ends at once; the child asks when it already belongs to another process.
void parentEndedBeforeTheCall()
{
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child < 0)
        _exit(21);
    if (child == 0) {
        // Bounded: the helper's bound ends the case if the parent never goes.
        while (getppid() == parent)
            usleep(1000);
        endWithParent(parent);
        liveOnAsAnOrphan();
    }
    _exit(0);
}

struct EndWithParentCase {
    char const* name;
    void (*parent)();
};

void PrintTo(EndWithParentCase const& row, std::ostream* out)
{
    *out << row.name;
}

class EndWithParentChild : public ::testing::TestWithParam<EndWithParentCase> {};

TEST_P(EndWithParentChild, EndsWithItsParent)
{
    ChildEnd const end = runInChild(GetParam().parent, kBoundMs);
    EXPECT_TRUE(end.inTime) << "the child still held the pipe " << kBoundMs << " ms after its parent ended";
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(EndWithParent, EndWithParentChild,
                         ::testing::Values(EndWithParentCase{"ParentEndsAfterTheCall", &parentEndsAfterTheCall},
                                           EndWithParentCase{"ParentEndedBeforeTheCall", &parentEndedBeforeTheCall}),
                         ByCaseName());

} // namespace
