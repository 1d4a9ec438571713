#include "startenv/PlatformChoice.h"

#include "startenv/ListeningPort.h"
#include "startenv/PlatformQuestions.h"
#include "startenv/ProgramArguments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

using XAnswer = DisplayQuestion::XAnswer;

std::string variable(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string given(std::optional<std::string> const& option)
{
    return option.value_or(std::string());
}

// A text of the choice in the run's language, "%1" and "%2" in it (in that order) replaced by
// `first` and `second`.
std::string said(PlatformChoice::Environment const& environment, char const* english, char const* russian,
                 std::string const& first = std::string(), std::string const& second = std::string())
{
    // The marks are found in the text as given, so that a value holding "%2" stays as it is.
    std::string text = environment.russian ? russian : english;
    std::size_t const firstAt = text.find("%1");
    std::size_t const secondAt = text.find("%2");
    if (secondAt != std::string::npos)
        text.replace(secondAt, 2, second);
    if (firstAt != std::string::npos)
        text.replace(firstAt, 2, first);
    return text;
}

// What a platform of Qt needs to show a window.
enum class PlatformNeeds {
    XDisplay,
    WaylandDisplay,
    // Offscreen and minimal show nothing.
    Nothing,
    // Vnc shows its windows to the clients of a TCP port of its own, and starts also where it
    // cannot listen there, showing them to nobody.
    Port,
    // A frame buffer, an EGL device or whatever a plugin of another maker takes: asked by a trial.
    Trial,
};

PlatformNeeds needsOf(std::string const& name)
{
    if (name == "xcb")
        return PlatformNeeds::XDisplay;
    if (name == "wayland" || name.rfind("wayland-", 0) == 0)
        return PlatformNeeds::WaylandDisplay;
    if (name == "offscreen" || name == "minimal")
        return PlatformNeeds::Nothing;
    if (name == "vnc")
        return PlatformNeeds::Port;
    return PlatformNeeds::Trial;
}

// The entries of a list of platforms as Qt splits it; empty ones name nothing.
std::vector<std::string> entriesOf(std::string const& platforms)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        std::size_t const end = std::min(platforms.find(';', start), platforms.size());
        if (end > start)
            entries.push_back(platforms.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// The platform's name, before its arguments, in lower case as Qt takes it.
std::string nameOf(std::string const& entry)
{
    std::string name = entry.substr(0, entry.find(':'));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// "a", "a, and b", "a, b, and c"; in Russian "a, и b", "a, b, и c", each clause a sentence's own.
std::string listed(PlatformChoice::Environment const& environment, std::vector<std::string> const& clauses)
{
    std::string text;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        if (i > 0)
            text += i + 1 == clauses.size() ? said(environment, ", and ", ", и ") : ", ";
        text += clauses[i];
    }
    return text;
}

std::string xDisplayNamed(PlatformChoice::Environment const& environment)
{
    return environment.xDisplayFromOption
               ? said(environment, "the X display %1 (given with -display)", "X-дисплей %1 (заданный параметром -display)",
                      environment.xDisplay)
               : said(environment, "the X display %1", "X-дисплей %1", environment.xDisplay);
}

// Why the X display cannot be used, after its name.
std::string xWhyNot(PlatformChoice::Environment const& environment, XAnswer const& answer)
{
    return environment.russian ? DisplayQuestion::inRussian(answer.whyNot) : answer.whyNot;
}

// The questions of one choice, each asked once: a display that never answers costs its bound once.
class AskedOnce {
public:
    AskedOnce(PlatformChoice::Environment const& environment, PlatformQuestions& questions)
        : _environment(environment)
        , _questions(questions)
    {
    }

    XAnswer const& x()
    {
        if (!_x)
            _x = _questions.x(_environment.xDisplay);
        return *_x;
    }

    // The Wayland display of WAYLAND_DISPLAY, else the Wayland client library's own choice.
    std::string waylandDisplay() const
    {
        return _environment.waylandDisplay.empty() ? std::string("wayland-0") : _environment.waylandDisplay;
    }

    bool wayland()
    {
        if (!_wayland)
            _wayland = _questions.waylandAnswers(waylandDisplay(), _environment.runtimeFolder);
        return *_wayland;
    }

    PlatformQuestions& questions() { return _questions; }

private:
    PlatformChoice::Environment const& _environment;
    PlatformQuestions& _questions;
    std::optional<XAnswer> _x;
    std::optional<bool> _wayland;
};

// Why the platform `entry` cannot show the window; empty where it can.
std::string whyNotShown(std::string const& entry, PlatformChoice::Environment const& environment, AskedOnce& asked)
{
    std::string const name = nameOf(entry);
    if (!asked.questions().hasPlugin(name))
        return said(environment, "this Qt has no platform plugin %1", "в этой сборке Qt нет модуля платформы %1", name);
    switch (needsOf(name)) {
    case PlatformNeeds::XDisplay: {
        if (environment.xDisplay.empty())
            return said(environment, "DISPLAY is not set", "переменная DISPLAY не задана");
        XAnswer const& answer = asked.x();
        return answer.answers ? std::string() : xDisplayNamed(environment) + " " + xWhyNot(environment, answer);
    }
    case PlatformNeeds::WaylandDisplay:
        return asked.wayland() ? std::string()
                               : said(environment, "the Wayland display %1 does not answer",
                                      "Wayland-дисплей %1 не отвечает", asked.waylandDisplay());
    case PlatformNeeds::Nothing:
        return std::string();
    case PlatformNeeds::Port: {
        std::uint16_t const port = ListeningPort::ofVnc(entry);
        // The system picks a free port for 0.
        std::string const why = port == 0 ? std::string() : asked.questions().whyPortCannotListen(port);
        return why.empty() ? why
                           : said(environment, "vnc cannot listen on port %1 (%2)",
                                  "vnc не может принимать соединения на порту %1 (%2)", std::to_string(port), why);
    }
    case PlatformNeeds::Trial:
        return asked.questions().showsAWindow(entry)
                   ? std::string()
                   : said(environment, "the platform %1 cannot show a window here",
                          "платформа %1 не может показать здесь окно", name);
    }
    return std::string();
}

// Why neither display of a session that names no platform can show the window.
std::string whyNeither(PlatformChoice::Environment const& environment, XAnswer const& x, bool waylandAnswers)
{
    bool const xNamed = !environment.xDisplay.empty();
    bool const waylandNamed = !environment.waylandDisplay.empty();
    if (!xNamed && !waylandNamed)
        return said(environment, "neither DISPLAY nor WAYLAND_DISPLAY is set",
                    "не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY");
    std::string const xClause = xDisplayNamed(environment) + " " + xWhyNot(environment, x);
    std::string const& wayland = environment.waylandDisplay;
    std::string const waylandClause =
        waylandAnswers ? said(environment, "this Qt cannot show windows on the Wayland display %1",
                              "эта сборка Qt не может показывать окна на Wayland-дисплее %1", wayland)
                       : said(environment, "the Wayland display %1 does not answer", "Wayland-дисплей %1 не отвечает",
                              wayland);
    if (!waylandNamed)
        return xClause;
    if (!xNamed)
        return said(environment, "DISPLAY is not set, and %1", "переменная DISPLAY не задана, и %1", waylandClause);
    if (!waylandAnswers && x.whyNot == DisplayQuestion::silent)
        return said(environment, "neither %1 nor the Wayland display %2 answers", "не отвечает ни %1, ни Wayland-дисплей %2",
                    xDisplayNamed(environment), wayland);
    return xClause + said(environment, ", and ", ", и ") + waylandClause;
}

// The platform for a run that may show something, or why nothing here can show it; both empty
// where Qt is to pick its own.
struct Found {
    std::string platform;
    std::string whyNone;
};

bool showsOnTheSessionsDisplay(PlatformNeeds needs)
{
    return needs == PlatformNeeds::XDisplay || needs == PlatformNeeds::WaylandDisplay;
}

// The first of the platforms the user named that can show the run. An answer is read where it
// was asked, so it passes over the platforms that show elsewhere (a frame buffer, a vnc viewer),
// and starts none of them.
Found firstNamedThatShows(RunShows shows, PlatformChoice::Environment const& environment, AskedOnce& asked)
{
    std::vector<std::string> reasons;
    for (std::string const& entry : entriesOf(*environment.platform)) {
        if (shows == RunShows::Answer && !showsOnTheSessionsDisplay(needsOf(nameOf(entry))))
            continue;
        std::string const reason = whyNotShown(entry, environment, asked);
        if (reason.empty())
            return Found{entry, std::string()};
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
            reasons.push_back(reason);
    }
    std::string const source = environment.platformFromOption ? said(environment, "the option -platform", "параметр -platform")
                                                              : said(environment, "QT_QPA_PLATFORM", "переменная QT_QPA_PLATFORM");
    if (reasons.empty())
        return Found{std::string(), said(environment, "%1 names no platform", "%1 не называет ни одной платформы", source)};
    return Found{std::string(), said(environment, "%1 names %2: ", "%1 называет %2: ", source, *environment.platform) +
                                    listed(environment, reasons)};
}

// The display of a session that names no platform: X, or Wayland where this Qt has its platform.
Found displayOfTheSession(PlatformChoice::Environment const& environment, AskedOnce& asked)
{
    XAnswer const x = environment.xDisplay.empty() ? XAnswer() : asked.x();
    bool const waylandAnswers = !environment.waylandDisplay.empty() && asked.wayland();
    bool const wayland = waylandAnswers && asked.questions().hasPlugin("wayland");
    if (x.answers && wayland)
        return Found();
    if (x.answers || wayland)
        return Found{x.answers ? "xcb" : "wayland", std::string()};
    return Found{std::string(), whyNeither(environment, x, waylandAnswers)};
}

} // namespace

PlatformChoice::Environment PlatformChoice::Environment::of(ProgramArguments const& arguments)
{
    Environment environment;
    // Qt takes an option given with an empty value for a list that names nothing.
    environment.platform = arguments.qtOption("platform");
    environment.platformFromOption = environment.platform.has_value();
    if (!environment.platform && !variable("QT_QPA_PLATFORM").empty())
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

PlatformChoice PlatformChoice::choose(RunShows shows, Environment const& environment, PlatformQuestions& questions)
{
    PlatformChoice choice;
    if (shows == RunShows::Nothing) {
        choice._qtPlatform = "offscreen";
        return choice;
    }
    AskedOnce asked(environment, questions);
    Found const found =
        environment.platform ? firstNamedThatShows(shows, environment, asked) : displayOfTheSession(environment, asked);
    if (found.whyNone.empty())
        choice._qtPlatform = found.platform;
    else if (shows == RunShows::Answer)
        choice._qtPlatform = "offscreen";
    else
        choice._whyNoWindow = found.whyNone;
    return choice;
}

bool PlatformChoice::boxesMayGoUnseen(std::string const& platformName)
{
    return !showsOnTheSessionsDisplay(needsOf(nameOf(platformName)));
}
