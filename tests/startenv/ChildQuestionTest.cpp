// A question asked in a child process: its reply where the child gives one and ends by itself, and
// nothing where it is killed at the bound, aborts, or ends before it replied.

#include "startenv/ChildQuestion.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Short: the question that hangs costs it whole.
constexpr int childBoundMs = 300;

struct ChildCase {
    char const* name;
    std::function<std::string()> question;
    std::optional<std::string> reply;
};

void PrintTo(ChildCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ChildQuestionReply : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildQuestionReply, IsWhatTheChildGaveWithinTheBound)
{
    EXPECT_EQ(ChildQuestion::ask(childBoundMs, GetParam().question), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ChildQuestionReply,
    ::testing::Values(ChildCase{"Reply", [] { return std::string("answered"); }, std::string("answered")},
                      ChildCase{"EmptyReply", [] { return std::string(); }, std::string()},
                      // More than a pipe holds at once: the reply is read while it is written.
                      ChildCase{"LongReply", [] { return std::string(200000, 'x'); }, std::string(200000, 'x')},
                      ChildCase{"ChildThatAborts",
                                []() -> std::string {
                                    std::abort();
                                },
                                std::nullopt},
                      ChildCase{"ChildThatEndsBeforeItReplies",
                                []() -> std::string {
                                    _exit(0);
                                },
                                std::nullopt},
                      ChildCase{"ChildPastTheBound",
                                [] {
                                    std::this_thread::sleep_for(std::chrono::seconds(30));
                                    return std::string("late");
                                },
                                std::nullopt}),
    ByCaseName());

} // namespace
