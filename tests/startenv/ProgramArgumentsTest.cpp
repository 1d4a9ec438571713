// The arguments of a window program split into Qt's options and the program's own, as bytes.

#include "startenv/ProgramArguments.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One row holds the raw arguments and the three results the split must give: the program's own
// arguments and the values of two of Qt's options.
struct ArgumentsCase {
    char const* name;
    // The arguments, the program path first.
    std::vector<char const*> arguments;
    // In the order given and without the program path: {"kavrilab", "-platform", "offscreen",
    // "--help"} leaves {"--help"}.
    std::vector<std::string> own;
    // No value means the option was not taken as Qt's; an empty string means it was given with an
    // empty value. The comparison keeps the two apart.
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

void PrintTo(ArgumentsCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramArgumentsSplit : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ProgramArgumentsSplit, LeavesTheProgramItsOwnArgumentsAsGiven)
{
    ArgumentsCase const& row = GetParam();
    // The row's vector has no null pointer at its end, as main's argv has, so the count alone
    // bounds what may be read.
    ProgramArguments const arguments(static_cast<int>(row.arguments.size()), row.arguments.data());
    // front() needs at least the path in each row; the start without one has its own test below.
    EXPECT_EQ(arguments.programPath(), row.arguments.front());
    EXPECT_EQ(arguments.own(), row.own);
    EXPECT_EQ(arguments.qtOption("platform"), row.platform);
    EXPECT_EQ(arguments.qtOption("display"), row.display);
}

// An option of Qt's goes out together with its value, and a repeated one goes out each time:
// "-platform xcb -platform offscreen" leaves nothing of its own and the value "offscreen". What
// stays must stay byte for byte, so "\xff" may not pass through a decoding that replaces it. In
// the last row "-platform" is the program path, so "offscreen" after it is an argument like any
// other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramArgumentsSplit,
    ::testing::Values(
        ArgumentsCase{"OnlyTheProgramsOwn", {"kavrilab", "check-kfd", "a.kfd"}, {"check-kfd", "a.kfd"}, {}, {}},
        ArgumentsCase{"NoArguments", {"kcm"}, {}, {}, {}},
        ArgumentsCase{"BytesThatAreNoUtf8",
                      {"kavrilab", "merge-kfd", "out\xff.kfd", "\xff\xfe-a.kfd"},
                      {"merge-kfd", "out\xff.kfd", "\xff\xfe-a.kfd"},
                      {},
                      {}},
        ArgumentsCase{"EmptyArgument", {"kavrilab", "check-kfd", ""}, {"check-kfd", ""}, {}, {}},
        ArgumentsCase{"PlatformWithItsValue",
                      {"kavrilab", "-platform", "offscreen", "--help"},
                      {"--help"},
                      std::string("offscreen"),
                      {}},
        // Qt takes the empty value for a list of platforms that names none.
        ArgumentsCase{"PlatformWithAnEmptyValue", {"kcm", "-platform", "", "en"}, {"en"}, std::string(), {}},
        ArgumentsCase{"PlatformWithTwoDashes", {"kcm", "--platform", "minimal"}, {}, std::string("minimal"), {}},
        ArgumentsCase{"TheLaterPlatformCounts",
                      {"kcm", "-platform", "xcb", "-platform", "offscreen"},
                      {},
                      std::string("offscreen"),
                      {}},
        ArgumentsCase{"DisplayOfTheXPlatform", {"kxsfx", "en", "-display", ":1"}, {"en"}, {}, std::string(":1")},
        ArgumentsCase{"StyleAndFlags",
                      {"kavrilab", "-style", "fusion", "-reverse", "--widgetcount", "--version"},
                      {"--version"},
                      {},
                      {}},
        ArgumentsCase{"StyleJoinedToItsValue", {"kavrilab", "-style=fusion", "--help"}, {"--help"}, {}, {}},
        // Qt takes an option with a value only where the value follows it.
        ArgumentsCase{"PlatformWithoutItsValue", {"kavrilab", "--help", "-platform"}, {"--help", "-platform"}, {}, {}},
        ArgumentsCase{"PlatformJoinedToAValue",
                      {"kavrilab", "-platform=offscreen"},
                      {"-platform=offscreen"},
                      {},
                      {}},
        ArgumentsCase{"OnlyBeginsLikeQts", {"kcm", "-platforms", "--styles"}, {"-platforms", "--styles"}, {}, {}},
        ArgumentsCase{"OptionsOfTheProgram",
                      {"kavrilab", "make-sfx", "--kvx", "f.kvx", "--sfx", "-", "--no-optimization"},
                      {"make-sfx", "--kvx", "f.kvx", "--sfx", "-", "--no-optimization"},
                      {},
                      {}},
        ArgumentsCase{"ProgramPathIsNoArgument", {"-platform", "offscreen"}, {"offscreen"}, {}, {}}),
    ByCaseName());

// A caller of exec may pass an empty argument list. With a count of 0 the null array must not be
// read, and the path comes out empty.
TEST(ProgramArguments, WithoutAProgramPathHasNone)
{
    ProgramArguments const arguments(0, nullptr);
    EXPECT_EQ(arguments.programPath(), "");
    EXPECT_TRUE(arguments.own().empty());
}

} // namespace
