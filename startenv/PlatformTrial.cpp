#include "startenv/PlatformTrial.h"

#include "startenv/ChildQuestion.h"

#include <QGuiApplication>
#include <QWindow>

#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace {

// Qt ends the program after a fatal message with an abort; the child ends without a signal, and
// nothing else of what Qt tells reaches a stream.
void endAtFatal(QtMsgType type, QMessageLogContext const&, QString const&)
{
    if (type == QtFatalMsg)
        _exit(1);
}

std::string startAndMakeAWindow(std::vector<std::string> arguments)
{
    qInstallMessageHandler(endAtFatal);
    // A frame buffer platform hides the console's cursor and turns its blanking off as it starts,
    // and gives them back only where its standard input is a terminal: the trial leaves the
    // console as it is.
    setenv("QT_QPA_PRESERVE_CONSOLE_STATE", "1", 1);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    QGuiApplication const application(argc, argv.data());
    QWindow window;
    window.create();
    return window.handle() ? "1" : "0";
}

} // namespace

bool PlatformTrial::showsAWindow(std::string const& entry, std::string const& pluginPathOption,
                                 std::string const& programPath, int boundMs)
{
    std::vector<std::string> arguments{programPath.empty() ? std::string("kavr") : programPath, "-platform", entry};
    if (!pluginPathOption.empty()) {
        arguments.emplace_back("-platformpluginpath");
        arguments.push_back(pluginPathOption);
    }
    auto const reply = ChildQuestion::ask(boundMs, [&arguments] { return startAndMakeAWindow(arguments); });
    return reply && *reply == "1";
}
