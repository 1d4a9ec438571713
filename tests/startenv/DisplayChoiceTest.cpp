// Whether a display or a Qt platform is there, from the environment and the arguments.

#include "startenv/DisplayChoice.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs displayOrPlatformChosen against a table of environments and command lines and compares its
// answer with the one each row expects. For each row the fixture first saves and clears the
// variables listed here, the test body then sets those the row gives, and the fixture puts the
// saved values back. Array index ties it together: this list, a row's values and the saved values
// share one order, and the loops count to 3, so a new variable must be added in all of them.
char const* const choiceVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

struct ChoiceCase {
    char const* name;
    // The values of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM; null for unset.
    char const* variables[3];
    // The arguments, the program path first.
    std::vector<char const*> arguments;
    bool chosen;
};

void PrintTo(ChoiceCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Every case starts from an environment without the three variables and gives back what the
// program had.
class DisplayChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // The value is copied into a string before unsetenv, since the pointer getenv returns
            // need not outlive a change of the environment.
            if (char const* value = std::getenv(choiceVariables[i]))
                _saved[i] = std::string(value);
            unsetenv(choiceVariables[i]);
        }
    }
    // Runs after a failed expectation too, so a row's values do not reach later tests in the
    // process.
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) {
            if (_saved[i])
                setenv(choiceVariables[i], _saved[i]->c_str(), 1);
            else
                unsetenv(choiceVariables[i]);
        }
    }

private:
    // Empty optional means the variable was unset, which differs from a variable set to an empty
    // string.
    std::optional<std::string> _saved[3];
};

TEST_P(DisplayChoice, IsMadeByTheVariablesOrQtsArguments)
{
    ChoiceCase const& row = GetParam();
    for (int i = 0; i < 3; ++i) {
        // An empty string is still set: EmptyX11Display runs with DISPLAY present but empty and
        // expects false.
        if (row.variables[i])
            setenv(choiceVariables[i], row.variables[i], 1);
    }
    // The vector holds no closing null pointer, so the count alone bounds the arguments: 3 for
    // PlatformArgument.
    EXPECT_EQ(displayOrPlatformChosen(static_cast<int>(row.arguments.size()), row.arguments.data()),
              row.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayChoice,
    ::testing::Values(
        ChoiceCase{"Nothing", {nullptr, nullptr, nullptr}, {"kavrilab"}, false},
        ChoiceCase{"X11Display", {":0", nullptr, nullptr}, {"kavrilab"}, true},
        ChoiceCase{"EmptyX11Display", {"", nullptr, nullptr}, {"kavrilab"}, false},
        ChoiceCase{"WaylandDisplay", {nullptr, "wayland-0", nullptr}, {"kavrilab"}, true},
        ChoiceCase{"EmptyWaylandDisplay", {nullptr, "", nullptr}, {"kavrilab"}, false},
        ChoiceCase{"PlatformVariable", {nullptr, nullptr, "offscreen"}, {"kavrilab"}, true},
        ChoiceCase{"EmptyPlatformVariable", {nullptr, nullptr, ""}, {"kavrilab"}, false},
        ChoiceCase{
            "PlatformArgument", {nullptr, nullptr, nullptr}, {"kavrilab", "-platform", "offscreen"}, true},
        ChoiceCase{"PlatformArgumentWithTwoDashes",
                   {nullptr, nullptr, nullptr},
                   {"kavrilab", "check-kfd", "a.kfd", "--platform", "minimal"},
                   true},
        ChoiceCase{"DisplayArgument", {nullptr, nullptr, nullptr}, {"kcm", "-display", ":1"}, true},
        ChoiceCase{"ArgumentsOfTheProgramsOwn", {nullptr, nullptr, nullptr}, {"kxsfx", "en", "-f"}, false},
        ChoiceCase{
            "ArgumentThatOnlyBeginsLikeQts", {nullptr, nullptr, nullptr}, {"kcm", "-platforms"}, false},
        ChoiceCase{"ProgramPathIsNoArgument", {nullptr, nullptr, nullptr}, {"-platform"}, false}),
    ByCaseName());

} // namespace
