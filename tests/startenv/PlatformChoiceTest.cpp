// The platform Qt is to run on, chosen from what the run shows, what the user chose and which
// displays answered; and what the process names of them.

#include "startenv/PlatformChoice.h"
#include "startenv/ProgramArguments.h"

#include "CaseName.h"
#include "EnvironmentValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct DecisionCase {
    char const* name;
    RunShows shows;
    PlatformChoice::Environment environment;
    PlatformChoice::Answers answers;
    std::string qtPlatform;
    // Empty where the window can start.
    std::string whyNoWindow;
};

void PrintTo(DecisionCase const& row, std::ostream* out)
{
    *out << row.name;
}

PlatformChoice::Environment named(std::string x, std::string wayland = std::string(), std::string platform = std::string())
{
    PlatformChoice::Environment environment;
    environment.platform = std::move(platform);
    environment.xDisplay = std::move(x);
    environment.waylandDisplay = std::move(wayland);
    return environment;
}

PlatformChoice::Environment namedByOption(std::string x)
{
    PlatformChoice::Environment environment = named(std::move(x));
    environment.xDisplayFromOption = true;
    return environment;
}

PlatformChoice::Answers const none{false, false, false};
PlatformChoice::Answers const xOnly{true, false, false};
PlatformChoice::Answers const waylandWithoutPlatform{false, true, false};
PlatformChoice::Answers const waylandUsable{false, true, true};
PlatformChoice::Answers const both{true, true, true};

class PlatformDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(PlatformDecision, FollowsTheAnswersOfTheDisplays)
{
    DecisionCase const& row = GetParam();
    PlatformChoice const choice = PlatformChoice::decide(row.shows, row.environment, row.answers);
    EXPECT_EQ(choice.qtPlatform(), row.qtPlatform);
    EXPECT_EQ(choice.whyNoWindow(), row.whyNoWindow);
    EXPECT_EQ(choice.windowCanStart(), row.whyNoWindow.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformDecision,
    ::testing::Values(
        // A command never needs a display, whatever answers.
        DecisionCase{"CommandWithoutDisplay", RunShows::Nothing, named(""), none, "offscreen", ""},
        DecisionCase{"CommandBesideAnAnsweringDisplay", RunShows::Nothing, named(":0"), xOnly, "offscreen", ""},
        // The user's platform is left to Qt, also where its display does not answer.
        DecisionCase{"UsersPlatform", RunShows::Window, named(":99", "", "xcb"), none, "", ""},
        DecisionCase{"UsersPlatformForACommand", RunShows::Nothing, named("", "", "minimal"), none, "", ""},
        DecisionCase{"WindowOnAnAnsweringX", RunShows::Window, named(":0"), xOnly, "xcb", ""},
        DecisionCase{"AnswerOnAnAnsweringX", RunShows::Answer, named(":0", "wayland-9"), xOnly, "xcb", ""},
        DecisionCase{"WindowOnWaylandAlone", RunShows::Window, named("", "wayland-0"), waylandUsable, "wayland", ""},
        DecisionCase{"WindowWhereBothAnswer", RunShows::Window, named(":0", "wayland-0"), both, "", ""},
        DecisionCase{"AnswerWhereNothingAnswers", RunShows::Answer, named(":99", "wayland-9"), none, "offscreen", ""},
        DecisionCase{"AnswerWithoutDisplay", RunShows::Answer, named(""), none, "offscreen", ""},
        DecisionCase{"AnswerOnAWaylandThisQtCannotShow", RunShows::Answer, named("", "wayland-0"),
                     waylandWithoutPlatform, "offscreen", ""},
        DecisionCase{"WindowWithoutDisplay", RunShows::Window, named(""), none, "",
                     "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        DecisionCase{"WindowOnASilentX", RunShows::Window, named(":99"), none, "", "the X display :99 does not answer"},
        DecisionCase{"WindowOnASilentXOfTheOption", RunShows::Window, namedByOption("host:10.0"), none, "",
                     "the X display host:10.0 (given with -display) does not answer"},
        DecisionCase{"WindowOnASilentWayland", RunShows::Window, named("", "wayland-9"), none, "",
                     "DISPLAY is not set, and the Wayland display wayland-9 does not answer"},
        DecisionCase{"WindowOnAWaylandThisQtCannotShow", RunShows::Window, named("", "wayland-0"),
                     waylandWithoutPlatform, "",
                     "DISPLAY is not set, and this Qt cannot show windows on the Wayland display wayland-0"},
        DecisionCase{"WindowWhereNeitherAnswers", RunShows::Window, named(":99", "wayland-9"), none, "",
                     "neither the X display :99 nor the Wayland display wayland-9 answers"},
        DecisionCase{"WindowOnASilentXBesideAWaylandThisQtCannotShow", RunShows::Window,
                     named(":99", "wayland-0"), waylandWithoutPlatform, "",
                     "the X display :99 does not answer, and this Qt cannot show windows on the Wayland display "
                     "wayland-0"}),
    ByCaseName());

char const* const variablesOfTheChoice[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

struct EnvironmentCase {
    char const* name;
    // The values of QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR; null for unset.
    char const* variables[4];
    std::vector<char const*> arguments;
    std::string platform;
    std::string xDisplay;
    bool xDisplayFromOption;
    std::string waylandDisplay;
    std::string pluginPath;
};

void PrintTo(EnvironmentCase const& row, std::ostream* out)
{
    *out << row.name;
}

class PlatformEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(PlatformEnvironment, IsWhatTheVariablesAndQtsOptionsName)
{
    EnvironmentCase const& row = GetParam();
    EnvironmentValues values;
    for (int i = 0; i < 4; ++i)
        values.set(variablesOfTheChoice[i],
                   row.variables[i] ? std::optional<std::string>(row.variables[i]) : std::nullopt);
    PlatformChoice::Environment const environment = PlatformChoice::Environment::of(
        ProgramArguments(static_cast<int>(row.arguments.size()), row.arguments.data()));
    EXPECT_EQ(environment.platform, row.platform);
    EXPECT_EQ(environment.xDisplay, row.xDisplay);
    EXPECT_EQ(environment.xDisplayFromOption, row.xDisplayFromOption);
    EXPECT_EQ(environment.waylandDisplay, row.waylandDisplay);
    EXPECT_EQ(environment.runtimeFolder, row.variables[3] ? row.variables[3] : "");
    EXPECT_EQ(environment.pluginPath, row.pluginPath);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformEnvironment,
    ::testing::Values(
        EnvironmentCase{"Nothing", {nullptr, nullptr, nullptr, nullptr}, {"kavrilab"}, "", "", false, "", ""},
        EnvironmentCase{"X11Display", {nullptr, ":0", nullptr, nullptr}, {"kavrilab"}, "", ":0", false, "", ""},
        EnvironmentCase{"EmptyVariablesCountAsUnset", {"", "", "", ""}, {"kcm"}, "", "", false, "", ""},
        EnvironmentCase{"WaylandDisplay",
                        {nullptr, nullptr, "wayland-0", "/run/user/1000"},
                        {"kxsfx"},
                        "",
                        "",
                        false,
                        "wayland-0",
                        ""},
        EnvironmentCase{"PlatformVariable", {"offscreen", ":0", nullptr, nullptr}, {"kcm"}, "offscreen", ":0", false, "", ""},
        EnvironmentCase{"PlatformOptionBeforeTheVariable",
                        {"xcb", nullptr, nullptr, nullptr},
                        {"kavrilab", "-platform", "minimal"},
                        "minimal",
                        "",
                        false,
                        "",
                        ""},
        EnvironmentCase{"DisplayOptionBeforeTheVariable",
                        {nullptr, ":0", nullptr, nullptr},
                        {"kcm", "--display", "host:10.0"},
                        "",
                        "host:10.0",
                        true,
                        "",
                        ""},
        EnvironmentCase{"PluginFolderOption",
                        {nullptr, nullptr, nullptr, nullptr},
                        {"kcm", "-platformpluginpath", "/opt/qt/platforms"},
                        "",
                        "",
                        false,
                        "",
                        "/opt/qt/platforms"},
        EnvironmentCase{"ArgumentsOfTheProgramsOwn",
                        {nullptr, nullptr, nullptr, nullptr},
                        {"kxsfx", "en", "-f", "display"},
                        "",
                        "",
                        false,
                        "",
                        ""}),
    ByCaseName());

} // namespace
