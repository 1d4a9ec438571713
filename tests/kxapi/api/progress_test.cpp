/*
 * Follows a progress report from report_progress through the callback installed by a ProgressScope
 * to the caller, and the caller's go-on or stop answer back into the result of run_action. The
 * caller's state travels as an integer user value. A stop shows in last_error() and in the log,
 * not in the returned number.
 */
#include "kxapi/api/progress.h"

#include "kxapi/api/library_state.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kxapi::api;
using kxapi::test::LogCapture;

namespace {

// What the caller passes through the user value: the address of its own state.
struct Caller {
    std::vector<int> reports;
    int stop_at = -1;
};

// The integer holds the address of a Caller, which must therefore outlive the scope. False asks
// for a stop; with stop_at left at -1, no percentage used here matches.
bool record(std::intptr_t user_value, std::int32_t percent)
{
    auto* caller = reinterpret_cast<Caller*>(user_value);
    caller->reports.push_back(percent);
    return percent != caller->stop_at;
}

// A write that reports the given percentages and stops when asked to.
int write(Caller& caller, std::vector<int> const& percents)
{
    return run_action([&] {
        // Being local to the callable, the scope also ends on the early return below.
        ProgressScope scope(reinterpret_cast<std::intptr_t>(&caller), record);
        for (int percent : percents)
            if (!report_progress(percent))
                return false;
        return true;
    });
}

class ProgressTest : public testing::Test {
protected:
    void SetUp() override { reset_library(log.file()); }
    void TearDown() override { reset_library(nullptr); }
    // A member, so its file stays open until TearDown has taken the stream away from the library.
    LogCapture log;
};

TEST_F(ProgressTest, CallerGetsItsOwnPointerBackWithEveryReport)
{
    Caller caller;
    EXPECT_EQ(write(caller, {10, 20, 28, 37, 90, 100}), 0);
    EXPECT_EQ(caller.reports, (std::vector<int>{10, 20, 28, 37, 90, 100}));
    EXPECT_EQ(last_error(), kxapi_error::no_error);
}

TEST_F(ProgressTest, StopAt20IsReportedAsSuccessWithLastErrorAborted)
{
    Caller caller;
    caller.stop_at = 20;
    EXPECT_EQ(write(caller, {10, 20, 28, 90, 100}), 0);
    EXPECT_EQ(caller.reports, (std::vector<int>{10, 20}));
    EXPECT_EQ(last_error(), kxapi_error::aborted);
    EXPECT_EQ(log.text(), "aborted");
}

TEST_F(ProgressTest, AnswerToTheFinal100DoesNotCount)
{
    Caller caller;
    caller.stop_at = 100;
    // The callback answers false at 100, yet the write still ends with 0 and no abort is recorded.
    EXPECT_EQ(write(caller, {10, 90, 100}), 0);
    EXPECT_EQ(last_error(), kxapi_error::no_error);
    EXPECT_EQ(log.text(), "");
}

TEST_F(ProgressTest, CallbackIsKeptOnlyForTheSpanOfItsCall)
{
    Caller caller;
    write(caller, {10});
    // The scope inside write has ended, so this report reaches nobody and simply says go on.
    EXPECT_TRUE(report_progress(50));
    EXPECT_EQ(caller.reports, std::vector<int>{10});
}

TEST_F(ProgressTest, WriteWithoutCallbackGoesOn)
{
    ProgressScope scope(0, nullptr);
    EXPECT_TRUE(report_progress(20));
}

} // namespace
