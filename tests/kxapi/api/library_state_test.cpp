/*
 * Pins down how a library call turns its outcome into a return value, a stored last error and log
 * text. The tests pass callables to run_action; these hand codes to fail and return true or false,
 * and the returned integer is then compared with last_error(). The last error and the log stream
 * are state shared between calls, so the fixture resets both around each test. Tests that look at
 * messages point the stream at a LogCapture first and read the text back.
 */
#include "kxapi/api/library_state.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace kxapi::api;
using kxapi::test::LogCapture;

namespace {

class LibraryStateTest : public testing::Test {
protected:
    // The state outlives a test: without the reset, a code recorded by one test would still be in
    // last_error() when the next one starts.
    void SetUp() override { reset_library(nullptr); }
    // A LogCapture local to a test body has already closed its file when this runs, so the library
    // must not be left holding that stream.
    void TearDown() override { reset_library(nullptr); }
};

// An action that records `codes` in turn and then ends as `succeeds` says.
int action(std::vector<kxapi_error> const& codes, bool succeeds)
{
    return run_action([&] {
        for (kxapi_error code : codes)
            fail(code);
        return succeeds;
    });
}

struct ConventionRow {
    const char* name;
    std::vector<kxapi_error> recorded;
    bool succeeds;
    // What run_action must return: 0 for success or an abort, 1 for a failure that recorded
    // nothing, otherwise the number of the last code recorded.
    int result;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name in
// failure messages instead of its raw bytes.
void PrintTo(ConventionRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ResultConventionTest : public LibraryStateTest, public testing::WithParamInterface<ConventionRow> {};

TEST_P(ResultConventionTest, ResultFollowsThisCallsOwnOutcome)
{
    // Recording device_read and then device_write before returning false gives 3, the later code.
    // Recording device_read and returning true gives 0, since the callable's own answer decides
    // first.
    EXPECT_EQ(action(GetParam().recorded, GetParam().succeeds), GetParam().result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ResultConventionTest, testing::Values(
    ConventionRow{"Success", {}, true, 0},
    ConventionRow{"SuccessAfterARetriedFailure", {kxapi_error::device_read}, true, 0},
    ConventionRow{"FailureWithoutCode", {}, false, 1},
    ConventionRow{"AbortReportsSuccess", {kxapi_error::aborted}, false, 0},
    ConventionRow{"DeviceRead", {kxapi_error::device_read}, false, 2},
    ConventionRow{"TargetRam", {kxapi_error::target_ram}, false, 17},
    ConventionRow{"LastRecordedCodeCounts", {kxapi_error::device_read, kxapi_error::device_write}, false, 3},
    ConventionRow{"KfdTarget", {kxapi_error::kvx_kfd_target}, false, 20}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(LibraryStateTest, FailureWithoutCodeAfterAnAbortIsNotReportedAsSuccess)
{
    EXPECT_EQ(action({kxapi_error::aborted}, false), 0);
    EXPECT_EQ(last_error(), kxapi_error::aborted);
    // This call records nothing, so it is a plain failure. A result taken from the stored error
    // alone would find aborted there and give 0.
    EXPECT_EQ(action({}, false), 1);
    // The last error still tells of the abort: nothing new was recorded.
    EXPECT_EQ(last_error(), kxapi_error::aborted);
}

TEST_F(LibraryStateTest, LastErrorSurvivesSuccessesAndIsClearedByAReset)
{
    EXPECT_EQ(last_error(), kxapi_error::no_error);
    action({kxapi_error::file_read}, false);
    action({}, true);
    EXPECT_EQ(last_error(), kxapi_error::file_read);
    action({kxapi_error::memory}, false);
    EXPECT_EQ(last_error(), kxapi_error::memory);
    reset_library(nullptr);
    EXPECT_EQ(last_error(), kxapi_error::no_error);
}

TEST_F(LibraryStateTest, NestedActionsFailureBelongsToTheEnclosingCall)
{
    // None of the expected results is -1, so a nested call that never ran would be noticed.
    int inner = -1;
    int const outer = run_action([&] {
        // The code recorded inside counts for both levels: the inner call returns 5, and the outer
        // one, which only returns false, returns 5 too.
        inner = action({kxapi_error::file_read}, false);
        return false;
    });
    EXPECT_EQ(inner, 5);
    EXPECT_EQ(outer, 5);
    // A nested success leaves the enclosing call's own record alone.
    int const enclosing = run_action([&] {
        fail(kxapi_error::device_use);
        action({}, true);
        return false;
    });
    EXPECT_EQ(enclosing, 14);
}

TEST_F(LibraryStateTest, ExceptionsNeverLeaveAnAction)
{
    LogCapture log;
    reset_library(log.file());
    // The exception is turned into a result inside run_action: bad_alloc gives 9 and a message in
    // the log, other exceptions such as runtime_error give 1 and the code unknown.
    EXPECT_EQ(run_action([]() -> bool { throw std::bad_alloc(); }), 9);
    EXPECT_EQ(log.text(), "\nMemory allocation error\n");
    EXPECT_EQ(run_action([]() -> bool { throw std::runtime_error("x"); }), 1);
    EXPECT_EQ(last_error(), kxapi_error::unknown);
}

TEST_F(LibraryStateTest, FailureMessagesGoToTheLogStreamAsFormatted)
{
    LogCapture log;
    reset_library(log.file());
    fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", "/tmp/a b.kfd");
    log_print("LONG(0x%02x%02x);", 0x12, 0xab);
    EXPECT_EQ(log.text(), "\nFile open fail:\n/tmp/a b.kfd\nLONG(0x12ab);");
    EXPECT_EQ(last_error(), kxapi_error::file_read);
}

TEST_F(LibraryStateTest, WithoutLogStreamNothingIsPrinted)
{
    // SetUp left the stream null, so both calls have to skip the printing, while fail must still
    // record its code.
    log_print("%s", "nothing");
    fail(kxapi_error::memory, "\nMemory allocation error\n");
    EXPECT_EQ(last_error(), kxapi_error::memory);
}

TEST_F(LibraryStateTest, ClearOutputEmptiesAGivenOutputOnly)
{
    // The address is never dereferenced; it only has to differ from null so that the clearing can
    // be seen.
    int* pointer = reinterpret_cast<int*>(0x10);
    clear_output(&pointer);
    EXPECT_EQ(pointer, nullptr);
    clear_output(static_cast<bool*>(nullptr));
}

} // namespace
