#include "startenv/ProgramArguments.h"

#include <cstring>

namespace {

// Qt's options that take the next argument as their value.
char const* const optionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
    // Those of the xcb platform.
    "display", "geometry", "title", "name", "visual"};

// Qt's options without a value.
char const* const flags[] = {"reverse", "widgetcount", "testability", "qdevel", "nograb", "dograb"};

// Qt's options that also take their value joined with "=" ("-style=fusion").
char const* const joinedOptions[] = {"style", "stylesheet", "qmljsdebugger"};

// The option's name without its one or two dashes; null for an argument that is no option.
char const* optionName(char const* argument)
{
    if (argument[0] != '-' || argument[1] == '\0')
        return nullptr;
    return argument[1] == '-' ? argument + 2 : argument + 1;
}

template <std::size_t N>
bool isOneOf(char const* name, char const* const (&names)[N])
{
    for (char const* candidate : names) {
        if (std::strcmp(name, candidate) == 0)
            return true;
    }
    return false;
}

// The joined option's name and value of "name=value"; nothing for other arguments.
std::optional<std::pair<std::string, std::string>> joined(char const* name)
{
    char const* const equals = std::strchr(name, '=');
    if (!equals)
        return std::nullopt;
    std::string const key(name, equals);
    if (!isOneOf(key.c_str(), joinedOptions))
        return std::nullopt;
    return std::make_pair(key, std::string(equals + 1));
}

} // namespace

ProgramArguments::ProgramArguments(int argc, char const* const* argv)
{
    if (argc > 0 && argv[0])
        _programPath = argv[0];
    for (int i = 1; i < argc; ++i) {
        char const* const name = optionName(argv[i]);
        if (name && isOneOf(name, optionsWithValue) && i + 1 < argc) {
            _qtOptions.emplace_back(name, argv[i + 1]);
            ++i;
        } else if (name && isOneOf(name, flags)) {
            _qtOptions.emplace_back(name, std::string());
        } else if (auto const option = name ? joined(name) : std::nullopt) {
            _qtOptions.push_back(*option);
        } else {
            _own.emplace_back(argv[i]);
        }
    }
}

std::optional<std::string> ProgramArguments::qtOption(char const* name) const
{
    std::optional<std::string> value;
    for (auto const& [key, given] : _qtOptions) {
        if (key == name)
            value = given;
    }
    return value;
}
