// The platform Qt is to run on, chosen from what the run shows, the platforms the user named and
// what the machine answers, with each question asked once and none for a command; and what the
// process names of platforms and displays.

#include "startenv/PlatformChoice.h"
#include "startenv/PlatformQuestions.h"
#include "startenv/ProgramArguments.h"

#include "CaseName.h"
#include "EnvironmentValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What a machine answers to the platform choice's questions.
struct Machine {
    // Silent until a row says otherwise. The reason matters as well as the false: with this one
    // the rows expect "the X display :99 does not answer", while another reason, such as "has no
    // screen 1", is expected word for word behind the display's name.
    DisplayQuestion::XAnswer x{false, DisplayQuestion::silent};
    // Only whether a compositor answers. The default plugins hold no Wayland platform, so setting
    // this alone makes a compositor that answers but cannot be used; a usable one needs the plugin
    // "wayland" added too.
    bool wayland = false;
    // The platform plugins of this Qt.
    std::vector<std::string> plugins{"xcb", "offscreen", "minimal", "vnc", "eglfs", "linuxfb", "minimalegl"};
    // The platforms of the trials that show a window.
    std::vector<std::string> showing;
    // The TCP ports another program listens on.
    std::vector<std::uint16_t> takenPorts;
};

// The machine's answers, and each question of a display or a trial as it was asked.
class MachineOfTheRow : public PlatformQuestions {
public:
    // Takes its own copy of the row's machine, so the shared constants stay as they are and the
    // record of questions starts empty for each object.
    explicit MachineOfTheRow(Machine machine)
        : _machine(std::move(machine))
    {
    }

    // Gives the same answer for whatever display is asked. That the choice asked the right one
    // shows only in the record, so a row that expects a question must name the display in it.
    DisplayQuestion::XAnswer x(std::string const& display) override
    {
        // The display stands in the record exactly as it was passed, screen and host included: "x
        // :41.1", "x host:10.0".
        asked.push_back("x " + display);
        return _machine.x;
    }
    // Like the X question, answers without regard to the name and the folder, which only the
    // record shows.
    bool waylandAnswers(std::string const& display, std::string const& runtimeFolder) override
    {
        // The folder is added only where one is given: "wayland wayland-0" without, "wayland
        // wayland-0 in /run/user/1000" with. The decision rows set no folder, so what they expect
        // ends at the display's name.
        asked.push_back("wayland " + display + (runtimeFolder.empty() ? "" : " in " + runtimeFolder));
        return _machine.wayland;
    }
    // Not recorded, so the rows leave open how often and when the choice looks for a plugin. The
    // comparison is exact: the key "XCB" would not be found among these plugins, though Qt takes
    // the name in any case.
    bool hasPlugin(std::string const& key) override { return contains(_machine.plugins, key); }
    // Compares the whole entry, arguments included, with the machine's list. A machine that shows
    // "eglfs" would not show "eglfs:" with arguments unless that entry is listed as well.
    bool showsAWindow(std::string const& entry) override
    {
        // Recorded before the answer, so a trial that fails is in the record too: "trial
        // linuxfb:fb=/dev/fb1" in the row where the frame buffer cannot show a window.
        asked.push_back("trial " + entry);
        return contains(_machine.showing, entry);
    }
    // An empty string means that the port can be listened on, the same convention as
    // ListeningPort::whyNot.
    std::string whyPortCannotListen(std::uint16_t port) override
    {
        // Port 0 would be recorded like any other. The row with "vnc:port=0" expects no question
        // at all, so it fails if the choice asks about a port that the system is to pick.
        asked.push_back("port " + std::to_string(port));
        bool const taken = std::find(_machine.takenPorts.begin(), _machine.takenPorts.end(), port) !=
                           _machine.takenPorts.end();
        // The text comes back in the message of the window that cannot start: "vnc cannot listen
        // on port 5900 (Address already in use)".
        return taken ? "Address already in use" : "";
    }

    // Public so that the test can read it once the choice is made. One list for all kinds of
    // question, so that it also keeps the order between them, as in "port 5900" before "x :0".
    std::vector<std::string> asked;

private:
    // Exact and case-sensitive; an empty list contains nothing, which makes each trial fail on a
    // machine that names no showing platform.
    static bool contains(std::vector<std::string> const& names, std::string const& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // A copy, not a reference: vncPortTaken() and machineWhere() return temporaries, and the
    // answers must last as long as the object.
    Machine _machine;
};

// A machine whose X display answers `x`, whose Wayland compositor answers or not, whose Qt has
// the plugins of its own and of `morePlugins`, and whose trials of `showing` show a window.
Machine machineWhere(DisplayQuestion::XAnswer x, bool wayland = false, std::vector<std::string> morePlugins = {},
                     std::vector<std::string> showing = {})
{
    Machine machine;
    machine.x = std::move(x);
    machine.wayland = wayland;
    // Appended to the default plugins rather than put in their place, so that a machine with
    // "wayland" still has xcb, offscreen and the others.
    machine.plugins.insert(machine.plugins.end(), morePlugins.begin(), morePlugins.end());
    // Replaces the list, which is empty by default. A name given here needs its plugin in the
    // other list too if the choice looks for the plugin first.
    machine.showing = std::move(showing);
    return machine;
}

// Stands above the machines built from it: constants of one file that are built at run time are
// built from top to bottom, and a machine placed higher would copy an answer not yet made.
DisplayQuestion::XAnswer const xSilence{false, DisplayQuestion::silent};
// Where the display answers there is no reason, so the second value is empty, as the X rows of
// DisplayQuestion expect of a real server.
DisplayQuestion::XAnswer const xAnswer{true, ""};

Machine const nothingAnswers = machineWhere(xSilence);
Machine const xAnswers = machineWhere(xAnswer);
// The reason is a verb phrase without a subject, because the message puts the display before it:
// "the X display :41.1" and then "has no screen 1".
Machine const xWithoutTheScreen = machineWhere({false, "has no screen 1"});
Machine const xRefuses =
    machineWhere({false, "refuses the connection (Authorization required, but no authorization protocol specified)"});
// The compositor answers but this Qt has no plugin for it. The two must be told apart, as a window
// is then refused with "this Qt cannot show windows on the Wayland display", not with "does not
// answer".
Machine const waylandWithoutPlatform = machineWhere(xSilence, true);
Machine const waylandUsable = machineWhere(xSilence, true, {"wayland"});
// The one constant where X and Wayland can both be used. Without a named platform the rows expect
// an empty qtPlatform here for a window, and no reason against it.
Machine const bothUsable = machineWhere(xAnswer, true, {"wayland"});
// No display answers and only the trial of "eglfs" succeeds. It serves the failing trials as well:
// linuxfb has a plugin here but is not in the list of those that show.
Machine const eglfsShows = machineWhere(xSilence, false, {}, {"eglfs"});

// A machine whose X display answers and where another program holds vnc's own port.
Machine vncPortTaken()
{
    Machine machine = xAnswers;
    // 5900 is the port of an entry without a port argument. Port 5901 stays free, so
    // "vnc:size=800x600:port=5901" can start on this machine while plain "vnc" cannot.
    machine.takenPorts = {5900};
    return machine;
}

// An empty name stands for a variable that is not set. The platform is not touched, so these
// environments name none, until onPlatforms or onOptionsPlatforms adds a list.
PlatformChoice::Environment named(std::string x, std::string wayland = std::string())
{
    PlatformChoice::Environment environment;
    environment.xDisplay = std::move(x);
    environment.waylandDisplay = std::move(wayland);
    return environment;
}

PlatformChoice::Environment namedByOption(std::string x)
{
    PlatformChoice::Environment environment = named(std::move(x));
    // Changes only how the display is described: the message then reads "the X display host:10.0
    // (given with -display) does not answer". The question asked is still "x host:10.0".
    environment.xDisplayFromOption = true;
    return environment;
}

// The environment with the platforms of QT_QPA_PLATFORM.
PlatformChoice::Environment onPlatforms(std::string platforms, PlatformChoice::Environment environment)
{
    // Even an empty string counts as a list once it is set here. That differs from leaving the
    // platform unset: the choice then reports that no platform is named instead of looking at the
    // displays by itself.
    environment.platform = std::move(platforms);
    return environment;
}

// The environment with the platforms of the option -platform.
PlatformChoice::Environment onOptionsPlatforms(std::string platforms, PlatformChoice::Environment environment)
{
    environment = onPlatforms(std::move(platforms), std::move(environment));
    // Decides the start of the message: "the option -platform names xcb: ..." with it,
    // "QT_QPA_PLATFORM names xcb: ..." without. The list itself is treated the same way.
    environment.platformFromOption = true;
    return environment;
}

// One row holds both the input (shows, environment, machine) and all that is expected of it. The
// rows fill it by position, so a member added or moved here shifts the values of all of them.
struct DecisionCase {
    char const* name;
    // Nothing for a command, Answer for a run that can fall back to offscreen when no display can
    // be used, Window for one that must then give a reason instead.
    RunShows shows;
    PlatformChoice::Environment environment;
    Machine machine;
    // Empty in two different cases: the window cannot start, or X and Wayland can both be used and
    // no platform is forced. Only whyNoWindow tells them apart, so a row has to state both.
    std::string qtPlatform;
    // Empty where the window can start.
    std::string whyNoWindow;
    // The questions of displays and trials, in their order.
    std::vector<std::string> asked;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(DecisionCase const& row, std::ostream* out)
{
    *out << row.name;
}

class PlatformDecision : public ::testing::TestWithParam<DecisionCase> {};

// Runs the choice against the row's machine and then compares the result and the questions that
// led to it. Both suites below, with and without named platforms, go through this one body.
TEST_P(PlatformDecision, TakesTheFirstPlatformThatCanShowTheRun)
{
    DecisionCase const& row = GetParam();
    // A new object for each row, since the record must hold the questions of this row alone.
    MachineOfTheRow machine(row.machine);
    PlatformChoice const choice = PlatformChoice::choose(row.shows, row.environment, machine);
    EXPECT_EQ(choice.qtPlatform(), row.qtPlatform);
    EXPECT_EQ(choice.whyNoWindow(), row.whyNoWindow);
    // Derived from the reason rather than given in the row, which holds the two to one rule: a
    // window can start exactly where there is no reason against it. Runs that fall back to
    // offscreen count as able to start.
    EXPECT_EQ(choice.windowCanStart(), row.whyNoWindow.empty());
    // Compares the whole list, so a question too many, one asked twice or one out of order fails
    // the row even when the platform chosen is right.
    EXPECT_EQ(machine.asked, row.asked);
}

// Must stay the same text as the reason in xRefuses, since the rows build the expected message
// from this one and the machine answers with that one.
std::string const refusal =
    "refuses the connection (Authorization required, but no authorization protocol specified)";

// Only displays that are named get asked, X before Wayland. An X display that answers does not end
// the questions: with ":0" and "wayland-9" both are asked, because two usable displays give
// another result than one. Where none can be used, an answer gets offscreen, and a window gets a
// message that covers both variables or displays.
INSTANTIATE_TEST_SUITE_P(
    NoPlatformNamed, PlatformDecision,
    ::testing::Values(
        // A command never needs a display, whatever answers.
        DecisionCase{"CommandWithoutDisplay", RunShows::Nothing, named(""), nothingAnswers, "offscreen", "", {}},
        DecisionCase{"CommandBesideAnAnsweringDisplay", RunShows::Nothing, named(":0", "wayland-0"), bothUsable,
                     "offscreen", "", {}},
        DecisionCase{"WindowOnAnAnsweringX", RunShows::Window, named(":0"), xAnswers, "xcb", "", {"x :0"}},
        DecisionCase{"AnswerOnAnAnsweringX", RunShows::Answer, named(":0", "wayland-9"), xAnswers, "xcb", "",
                     {"x :0", "wayland wayland-9"}},
        DecisionCase{"WindowOnWaylandAlone", RunShows::Window, named("", "wayland-0"), waylandUsable, "wayland", "",
                     {"wayland wayland-0"}},
        DecisionCase{"WindowWhereBothAnswer", RunShows::Window, named(":0", "wayland-0"), bothUsable, "", "",
                     {"x :0", "wayland wayland-0"}},
        DecisionCase{"AnswerWhereNothingAnswers", RunShows::Answer, named(":99", "wayland-9"), nothingAnswers,
                     "offscreen", "", {"x :99", "wayland wayland-9"}},
        DecisionCase{"AnswerWithoutDisplay", RunShows::Answer, named(""), nothingAnswers, "offscreen", "", {}},
        DecisionCase{"AnswerOnAWaylandThisQtCannotShow", RunShows::Answer, named("", "wayland-0"),
                     waylandWithoutPlatform, "offscreen", "", {"wayland wayland-0"}},
        DecisionCase{"AnswerOnAScreenTheXServerLacks", RunShows::Answer, named(":41.1"), xWithoutTheScreen,
                     "offscreen", "", {"x :41.1"}},
        DecisionCase{"WindowWithoutDisplay", RunShows::Window, named(""), nothingAnswers, "",
                     "neither DISPLAY nor WAYLAND_DISPLAY is set", {}},
        DecisionCase{"WindowOnASilentX", RunShows::Window, named(":99"), nothingAnswers, "",
                     "the X display :99 does not answer", {"x :99"}},
        DecisionCase{"WindowOnASilentXOfTheOption", RunShows::Window, namedByOption("host:10.0"), nothingAnswers, "",
                     "the X display host:10.0 (given with -display) does not answer", {"x host:10.0"}},
        DecisionCase{"WindowOnAScreenTheXServerLacks", RunShows::Window, named(":41.1"), xWithoutTheScreen, "",
                     "the X display :41.1 has no screen 1", {"x :41.1"}},
        DecisionCase{"WindowOnAnXThatRefuses", RunShows::Window, named(":5"), xRefuses, "",
                     "the X display :5 " + refusal, {"x :5"}},
        DecisionCase{"WindowOnASilentWayland", RunShows::Window, named("", "wayland-9"), nothingAnswers, "",
                     "DISPLAY is not set, and the Wayland display wayland-9 does not answer", {"wayland wayland-9"}},
        DecisionCase{"WindowOnAWaylandThisQtCannotShow", RunShows::Window, named("", "wayland-0"),
                     waylandWithoutPlatform, "",
                     "DISPLAY is not set, and this Qt cannot show windows on the Wayland display wayland-0",
                     {"wayland wayland-0"}},
        DecisionCase{"WindowWhereNeitherAnswers", RunShows::Window, named(":99", "wayland-9"), nothingAnswers, "",
                     "neither the X display :99 nor the Wayland display wayland-9 answers",
                     {"x :99", "wayland wayland-9"}},
        DecisionCase{"WindowOnAnXThatRefusesBesideASilentWayland", RunShows::Window, named(":5", "wayland-9"),
                     xRefuses, "", "the X display :5 " + refusal + ", and the Wayland display wayland-9 does not answer",
                     {"x :5", "wayland wayland-9"}},
        DecisionCase{"WindowOnASilentXBesideAWaylandThisQtCannotShow", RunShows::Window, named(":99", "wayland-0"),
                     waylandWithoutPlatform, "",
                     "the X display :99 does not answer, and this Qt cannot show windows on the Wayland display "
                     "wayland-0",
                     {"x :99", "wayland wayland-0"}}),
    ByCaseName());

// The entries of a list are tried from left to right up to the first that will do:
// "xcb;offscreen;eglfs" with a silent :99 asks "x :99", takes offscreen and never tries eglfs. The
// entry taken is returned as written, "XCB" or "vnc:size=800x600". If none will do, a window gets
// the reasons joined in the order of the list, with a platform named twice asked and reported
// once; an answer gets offscreen.
INSTANTIATE_TEST_SUITE_P(
    NamedPlatforms, PlatformDecision,
    ::testing::Values(
        // A command runs on offscreen whatever the user named, and asks nothing: a display that never
        // answers would cost it its bound.
        DecisionCase{"CommandOnANamedX", RunShows::Nothing, onPlatforms("xcb", named(":99")), nothingAnswers,
                     "offscreen", "", {}},
        DecisionCase{"CommandOnANamedTrialPlatform", RunShows::Nothing, onOptionsPlatforms("eglfs", named("")),
                     eglfsShows, "offscreen", "", {}},
        DecisionCase{"WindowOnANamedXThatAnswers", RunShows::Window, onPlatforms("xcb", named(":0")), xAnswers, "xcb",
                     "", {"x :0"}},
        DecisionCase{"WindowOnANamedXThatIsSilent", RunShows::Window, onPlatforms("xcb", named(":99")),
                     nothingAnswers, "", "QT_QPA_PLATFORM names xcb: the X display :99 does not answer", {"x :99"}},
        DecisionCase{"AnswerOnANamedXThatIsSilent", RunShows::Answer, onPlatforms("xcb", named(":99")),
                     nothingAnswers, "offscreen", "", {"x :99"}},
        DecisionCase{"WindowOnANamedXWithoutDisplay", RunShows::Window, onPlatforms("xcb", named("", "wayland-0")),
                     waylandUsable, "", "QT_QPA_PLATFORM names xcb: DISPLAY is not set", {}},
        DecisionCase{"WindowOnANamedXOnAScreenTheServerLacks", RunShows::Window, onPlatforms("xcb", named(":41.1")),
                     xWithoutTheScreen, "", "QT_QPA_PLATFORM names xcb: the X display :41.1 has no screen 1",
                     {"x :41.1"}},
        DecisionCase{"WindowOnANamedXOfTheDisplayOption", RunShows::Window,
                     onPlatforms("xcb", namedByOption("host:10.0")), nothingAnswers, "",
                     "QT_QPA_PLATFORM names xcb: the X display host:10.0 (given with -display) does not answer",
                     {"x host:10.0"}},
        // This Qt has no Wayland platform: the X display beside it is not asked.
        DecisionCase{"WindowOnANamedWaylandBesideAnAnsweringX", RunShows::Window, onPlatforms("wayland", named(":0")),
                     xAnswers, "", "QT_QPA_PLATFORM names wayland: this Qt has no platform plugin wayland", {}},
        DecisionCase{"AnswerOnANamedWaylandBesideAnAnsweringX", RunShows::Answer, onPlatforms("wayland", named(":0")),
                     xAnswers, "offscreen", "", {}},
        DecisionCase{"WindowOnWaylandThenXWhereXAnswers", RunShows::Window, onPlatforms("wayland;xcb", named(":0")),
                     xAnswers, "xcb", "", {"x :0"}},
        DecisionCase{"WindowOnWaylandThenXWhereNothingAnswers", RunShows::Window,
                     onPlatforms("wayland;xcb", named(":99")), nothingAnswers, "",
                     "QT_QPA_PLATFORM names wayland;xcb: this Qt has no platform plugin wayland, and the X display "
                     ":99 does not answer",
                     {"x :99"}},
        DecisionCase{"WindowOnANamedWaylandWhereACompositorAnswers", RunShows::Window,
                     onPlatforms("wayland", named(":0", "wayland-1")), bothUsable, "wayland", "",
                     {"wayland wayland-1"}},
        // The Wayland client library takes wayland-0 where WAYLAND_DISPLAY names none.
        DecisionCase{"WindowOnANamedWaylandWithoutWaylandDisplay", RunShows::Window,
                     onPlatforms("wayland-egl", named(":0")), machineWhere(xAnswer, false, {"wayland-egl"}), "",
                     "QT_QPA_PLATFORM names wayland-egl: the Wayland display wayland-0 does not answer",
                     {"wayland wayland-0"}},
        DecisionCase{"WindowOnANameThisQtLacks", RunShows::Window, onPlatforms("nosuch", named(":0")), xAnswers, "",
                     "QT_QPA_PLATFORM names nosuch: this Qt has no platform plugin nosuch", {}},
        // Qt takes the names in any case.
        DecisionCase{"WindowOnANameInCapitals", RunShows::Window, onPlatforms("XCB", named(":0")), xAnswers, "XCB",
                     "", {"x :0"}},
        DecisionCase{"WindowOnAPlatformWithArguments", RunShows::Window,
                     onPlatforms("vnc:size=800x600", named(":99")), nothingAnswers, "vnc:size=800x600", "",
                     {"port 5900"}},
        // Vnc shows its windows to nobody where it cannot listen on its port.
        DecisionCase{"WindowOnVncWhosePortIsTaken", RunShows::Window, onPlatforms("vnc", named("")), vncPortTaken(),
                     "", "QT_QPA_PLATFORM names vnc: vnc cannot listen on port 5900 (Address already in use)",
                     {"port 5900"}},
        DecisionCase{"WindowOnVncOfAPortNobodyHolds", RunShows::Window,
                     onPlatforms("vnc:size=800x600:port=5901", named("")), vncPortTaken(),
                     "vnc:size=800x600:port=5901", "", {"port 5901"}},
        DecisionCase{"WindowOnVncThenXWhereThePortIsTaken", RunShows::Window, onPlatforms("vnc;xcb", named(":0")),
                     vncPortTaken(), "xcb", "", {"port 5900", "x :0"}},
        DecisionCase{"WindowOnVncOfAPortTheSystemPicks", RunShows::Window, onPlatforms("vnc:port=0", named("")),
                     vncPortTaken(), "vnc:port=0", "", {}},
        // An answer is read where it was asked: it starts no platform that shows elsewhere.
        DecisionCase{"AnswerOnVncWhosePortIsTaken", RunShows::Answer, onPlatforms("vnc", named("")), vncPortTaken(),
                     "offscreen", "", {}},
        DecisionCase{"AnswerOnVncOfAPortNobodyHolds", RunShows::Answer, onPlatforms("vnc:port=5901", named(":0")),
                     vncPortTaken(), "offscreen", "", {}},
        DecisionCase{"AnswerOnVncThenAnAnsweringX", RunShows::Answer, onPlatforms("vnc;xcb", named(":0")),
                     vncPortTaken(), "xcb", "", {"x :0"}},
        // A platform that shows nothing is the user's choice for a window too (a test's, a script's).
        DecisionCase{"WindowOnOffscreen", RunShows::Window, onPlatforms("offscreen", named(":99")), nothingAnswers,
                     "offscreen", "", {}},
        DecisionCase{"AnswerOnMinimal", RunShows::Answer, onPlatforms("minimal", named(":0")), xAnswers, "offscreen",
                     "", {}},
        DecisionCase{"WindowOnATrialPlatformThatShows", RunShows::Window, onPlatforms("eglfs", named("")), eglfsShows,
                     "eglfs", "", {"trial eglfs"}},
        DecisionCase{"WindowOnATrialPlatformThatCannot", RunShows::Window,
                     onPlatforms("linuxfb:fb=/dev/fb1", named("")), eglfsShows, "",
                     "QT_QPA_PLATFORM names linuxfb:fb=/dev/fb1: the platform linuxfb cannot show a window here",
                     {"trial linuxfb:fb=/dev/fb1"}},
        DecisionCase{"AnswerOnATrialPlatformThatCannot", RunShows::Answer, onPlatforms("minimalegl", named("")),
                     eglfsShows, "offscreen", "", {}},
        DecisionCase{"AnswerOnATrialPlatformThatShows", RunShows::Answer, onPlatforms("eglfs", named(":0")),
                     eglfsShows, "offscreen", "", {}},
        DecisionCase{"AnswerOnAFrameBufferThenAnAnsweringWayland", RunShows::Answer,
                     onPlatforms("linuxfb;wayland", named("", "wayland-0")), waylandUsable, "wayland", "",
                     {"wayland wayland-0"}},
        DecisionCase{"WindowOnAListOfThree", RunShows::Window, onPlatforms("minimalegl;wayland;xcb", named(":99")),
                     nothingAnswers, "",
                     "QT_QPA_PLATFORM names minimalegl;wayland;xcb: the platform minimalegl cannot show a window "
                     "here, this Qt has no platform plugin wayland, and the X display :99 does not answer",
                     {"trial minimalegl", "x :99"}},
        DecisionCase{"WindowOnTheSamePlatformTwice", RunShows::Window, onPlatforms("xcb;XCB", named(":99")),
                     nothingAnswers, "", "QT_QPA_PLATFORM names xcb;XCB: the X display :99 does not answer",
                     {"x :99"}},
        DecisionCase{"WindowOnTheFirstThatShows", RunShows::Window, onPlatforms("xcb;offscreen;eglfs", named(":99")),
                     eglfsShows, "offscreen", "", {"x :99"}},
        DecisionCase{"WindowOnAListThatNamesNothing", RunShows::Window, onPlatforms(";", named(":0")), xAnswers, "",
                     "QT_QPA_PLATFORM names no platform", {}},
        DecisionCase{"AnswerOnAListThatNamesNothing", RunShows::Answer, onPlatforms(";", named(":0")), xAnswers,
                     "offscreen", "", {}},
        DecisionCase{"WindowOnThePlatformOfTheOption", RunShows::Window, onOptionsPlatforms("xcb", named(":99")),
                     nothingAnswers, "", "the option -platform names xcb: the X display :99 does not answer",
                     {"x :99"}},
        DecisionCase{"WindowOnAnEmptyPlatformOption", RunShows::Window, onOptionsPlatforms("", named(":0")), xAnswers,
                     "", "the option -platform names no platform", {}}),
    ByCaseName());

// The order is that of EnvironmentCase::variables, which the test pairs with it by index. Swapping
// two names here would set each row's values on the wrong variables.
char const* const variablesOfTheChoice[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// The input is the variables and the arguments; the members after them are what the environment is
// expected to hold. The runtime folder has no member of its own, as the test takes it from the
// fourth variable.
struct EnvironmentCase {
    char const* name;
    // The values of QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR; null for unset.
    char const* variables[4];
    // Starts with the program's name, as the arguments of main do, so the options begin at the
    // second element.
    std::vector<char const*> arguments;
    // Unset and empty are different results. An empty QT_QPA_PLATFORM gives an unset platform, but
    // "--platform" with an empty argument gives an empty string, and that hides a variable set to
    // "xcb".
    std::optional<std::string> platform;
    bool platformFromOption;
    std::string xDisplay;
    // True only where the option supplied the display. In the row with DISPLAY ":0" and "--display
    // host:10.0" the option wins, and this is true.
    bool xDisplayFromOption;
    std::string waylandDisplay;
    std::string pluginPath;
};

void PrintTo(EnvironmentCase const& row, std::ostream* out)
{
    *out << row.name;
}

class PlatformEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

// Covers the step before the choice: how variables and command line become the Environment that
// the rows above build by hand.
TEST_P(PlatformEnvironment, IsWhatTheVariablesAndQtsOptionsName)
{
    EnvironmentCase const& row = GetParam();
    // Declared in the test's outer scope so that it lives through the reading of the environment
    // and the checks after it.
    EnvironmentValues values;
    // Goes over all four variables, also those a row leaves null, so that a DISPLAY or
    // WAYLAND_DISPLAY of the session that runs the tests cannot reach the result. The 4 is the
    // length of both arrays.
    for (int i = 0; i < 4; ++i)
        values.set(variablesOfTheChoice[i],
                   row.variables[i] ? std::optional<std::string>(row.variables[i]) : std::nullopt);
    // The variables have to be set before this call, which reads them. The array passed has no
    // null pointer after its last argument, unlike the one main gets, so its end is known from the
    // count alone.
    PlatformChoice::Environment const environment = PlatformChoice::Environment::of(
        ProgramArguments(static_cast<int>(row.arguments.size()), row.arguments.data()));
    // Compares two optionals, so an unset platform does not equal an empty one; the row with the
    // empty option depends on that.
    EXPECT_EQ(environment.platform, row.platform);
    EXPECT_EQ(environment.platformFromOption, row.platformFromOption);
    EXPECT_EQ(environment.xDisplay, row.xDisplay);
    EXPECT_EQ(environment.xDisplayFromOption, row.xDisplayFromOption);
    EXPECT_EQ(environment.waylandDisplay, row.waylandDisplay);
    // A null variable is expected as an empty folder, since a string cannot be compared with a
    // null pointer. Element 3 is XDG_RUNTIME_DIR in the order of variablesOfTheChoice.
    EXPECT_EQ(environment.runtimeFolder, row.variables[3] ? row.variables[3] : "");
    EXPECT_EQ(environment.pluginPath, row.pluginPath);
}

// Options win over variables and are taken with one dash or two. The last row guards the other
// side: "display" without a dash, behind the program's own "-f", must not be read as the option
// that names a display.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformEnvironment,
    ::testing::Values(
        EnvironmentCase{"Nothing", {nullptr, nullptr, nullptr, nullptr}, {"kavrilab"}, {}, false, "", false, "", ""},
        EnvironmentCase{"X11Display", {nullptr, ":0", nullptr, nullptr}, {"kavrilab"}, {}, false, ":0", false, "", ""},
        EnvironmentCase{"EmptyVariablesCountAsUnset", {"", "", "", ""}, {"kcm"}, {}, false, "", false, "", ""},
        EnvironmentCase{"WaylandDisplay",
                        {nullptr, nullptr, "wayland-0", "/run/user/1000"},
                        {"kxsfx"},
                        {},
                        false,
                        "",
                        false,
                        "wayland-0",
                        ""},
        EnvironmentCase{
            "PlatformVariable", {"offscreen", ":0", nullptr, nullptr}, {"kcm"}, "offscreen", false, ":0", false, "", ""},
        EnvironmentCase{"ListOfPlatforms",
                        {"wayland;xcb", nullptr, nullptr, nullptr},
                        {"kavrilab"},
                        "wayland;xcb",
                        false,
                        "",
                        false,
                        "",
                        ""},
        EnvironmentCase{"PlatformOptionBeforeTheVariable",
                        {"xcb", nullptr, nullptr, nullptr},
                        {"kavrilab", "-platform", "minimal"},
                        "minimal",
                        true,
                        "",
                        false,
                        "",
                        ""},
        // Qt takes an empty option for a list that names nothing, not for none.
        EnvironmentCase{"EmptyPlatformOptionBeforeTheVariable",
                        {"xcb", nullptr, nullptr, nullptr},
                        {"kcm", "--platform", ""},
                        "",
                        true,
                        "",
                        false,
                        "",
                        ""},
        EnvironmentCase{"DisplayOptionBeforeTheVariable",
                        {nullptr, ":0", nullptr, nullptr},
                        {"kcm", "--display", "host:10.0"},
                        {},
                        false,
                        "host:10.0",
                        true,
                        "",
                        ""},
        EnvironmentCase{"PluginFolderOption",
                        {nullptr, nullptr, nullptr, nullptr},
                        {"kcm", "-platformpluginpath", "/opt/qt/platforms"},
                        {},
                        false,
                        "",
                        false,
                        "",
                        "/opt/qt/platforms"},
        EnvironmentCase{"ArgumentsOfTheProgramsOwn",
                        {nullptr, nullptr, nullptr, nullptr},
                        {"kxsfx", "en", "-f", "display"},
                        {},
                        false,
                        "",
                        false,
                        "",
                        ""}),
    ByCaseName());

} // namespace
