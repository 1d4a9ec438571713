#include "startenv/PlatformChoice.h"

#include "startenv/DisplayQuestion.h"
#include "startenv/PlatformPlugins.h"
#include "startenv/ProgramArguments.h"

#include <cstdlib>
#include <optional>

namespace {

std::string variable(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string given(std::optional<std::string> const& option)
{
    return option.value_or(std::string());
}

// Why neither display can show the window.
std::string whyNeither(PlatformChoice::Environment const& environment, PlatformChoice::Answers const& answers)
{
    bool const xNamed = !environment.xDisplay.empty();
    bool const waylandNamed = !environment.waylandDisplay.empty();
    if (!xNamed && !waylandNamed)
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string const x = "the X display " + environment.xDisplay +
                          (environment.xDisplayFromOption ? " (given with -display)" : "");
    std::string const wayland = "the Wayland display " + environment.waylandDisplay;
    if (!waylandNamed)
        return x + " does not answer";
    if (!xNamed && !answers.wayland)
        return "DISPLAY is not set, and " + wayland + " does not answer";
    if (!xNamed)
        return "DISPLAY is not set, and this Qt cannot show windows on " + wayland;
    if (!answers.wayland)
        return "neither " + x + " nor " + wayland + " answers";
    return x + " does not answer, and this Qt cannot show windows on " + wayland;
}

} // namespace

PlatformChoice::Environment PlatformChoice::Environment::of(ProgramArguments const& arguments)
{
    Environment environment;
    environment.platform = given(arguments.qtOption("platform"));
    if (environment.platform.empty())
        environment.platform = variable("QT_QPA_PLATFORM");
    environment.xDisplay = given(arguments.qtOption("display"));
    environment.xDisplayFromOption = !environment.xDisplay.empty();
    if (!environment.xDisplayFromOption)
        environment.xDisplay = variable("DISPLAY");
    environment.waylandDisplay = variable("WAYLAND_DISPLAY");
    environment.runtimeFolder = variable("XDG_RUNTIME_DIR");
    environment.pluginPath = given(arguments.qtOption("platformpluginpath"));
    return environment;
}

PlatformChoice PlatformChoice::choose(RunShows shows, Environment const& environment, DisplayQuestion const& question)
{
    Answers answers;
    if (shows != RunShows::Nothing && environment.platform.empty()) {
        answers.x = question.xAnswers(environment.xDisplay);
        answers.wayland = DisplayQuestion::waylandAnswers(environment.waylandDisplay, environment.runtimeFolder);
        answers.waylandPlatform = answers.wayland && PlatformPlugins::has("wayland", environment.pluginPath);
    }
    return decide(shows, environment, answers);
}

PlatformChoice PlatformChoice::decide(RunShows shows, Environment const& environment, Answers const& answers)
{
    PlatformChoice choice;
    if (!environment.platform.empty())
        return choice;
    bool const wayland = answers.wayland && answers.waylandPlatform;
    if (shows == RunShows::Nothing)
        choice._qtPlatform = "offscreen";
    else if (answers.x && !wayland)
        choice._qtPlatform = "xcb";
    else if (!answers.x && wayland)
        choice._qtPlatform = "wayland";
    else if (!answers.x && shows == RunShows::Answer)
        choice._qtPlatform = "offscreen";
    else if (!answers.x)
        choice._whyNoWindow = whyNeither(environment, answers);
    return choice;
}
