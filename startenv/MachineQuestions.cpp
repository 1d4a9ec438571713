/*
 * Passes each question of the platform choice to the helper that answers it, adding what the
 * caller does not supply: the plugin folder option, the program's path and the trial's time bound.
 */
#include "startenv/MachineQuestions.h"

#include "startenv/ListeningPort.h"
#include "startenv/PlatformPlugins.h"
#include "startenv/PlatformTrial.h"

#include <utility>

MachineQuestions::MachineQuestions(std::string pluginPathOption, std::string programPath, DisplayQuestion question)
    : _pluginPathOption(std::move(pluginPathOption))
    , _programPath(std::move(programPath))
    , _question(question)
{
}

DisplayQuestion::XAnswer MachineQuestions::x(std::string const& display)
{
    return _question.x(display);
}

bool MachineQuestions::waylandAnswers(std::string const& display, std::string const& runtimeFolder)
{
    return DisplayQuestion::waylandAnswers(display, runtimeFolder);
}

bool MachineQuestions::hasPlugin(std::string const& key)
{
    return PlatformPlugins::has(key.c_str(), _pluginPathOption);
}

bool MachineQuestions::showsAWindow(std::string const& entry)
{
    // The child gets the same plugin folder option that hasPlugin searches with, and a platform
    // that hangs as it starts costs no more than the bound held by _question.
    return PlatformTrial::showsAWindow(entry, _pluginPathOption, _programPath, _question.boundMs());
}

std::string MachineQuestions::whyPortCannotListen(std::uint16_t port)
{
    return ListeningPort::whyNot(port);
}
