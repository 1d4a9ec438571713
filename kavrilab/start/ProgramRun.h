#pragma once

#include "settings/SettingsLoad.h"

#include <QStringList>

#include <optional>

class CommandAnswers;
class CommandLineChoice;
class Translator;

// The run of the environment program after its application and translator exist: the target
// database checked, the settings with the first-start dialogs, then the command or the main
// window the command line chose, then the settings written (or the restart with the default
// settings). A diagram path the window cannot use ends the start with the refusal. Returns the
// exit code.
int runProgram(Translator& translator, CommandLineChoice const& choice);

// What the settings block of a window start came to.
struct SettingsStart {
    // The exit code where the start ends here: a declined dialog, an unreadable agreement.
    std::optional<int> exitCode;
    // Whether this version had no settings yet.
    bool firstStart = false;
    // What loading them came to.
    SettingsLoad load;
};

// The settings block of the window start: loads this version's settings, or on a first start runs
// the language choice, the user agreement and the import of older settings. An unreadable
// agreement is told through `answers`.
SettingsStart loadSettings(CommandAnswers const& answers);

// The settings block of a command: this version's settings when it has any, else the defaults
// (with the system language); no dialog is shown, and a file the settings cannot use is left for
// the next window start to keep aside and tell. What loading them came to, which is also told on
// the debug stream, the command's only way to tell it.
SettingsLoad loadSettingsForCommand();

// The end of the run, after the window or the command: the restart with this version's settings
// removed, or the version stored and the settings written once, unless `load` left the stored
// settings in place (which are then kept) or a command ran where this version has no settings
// folder it can use. A save that fails after the window tells the user in a box, with the file and
// the reason; after a command the "settings error:" line tells it.
void finishRun(bool commandRan, SettingsLoad const& load);

// Runs the command the command line chose, or returns the diagram paths to open in the window
// (empty for none); nothing when a command ran. The usage and the version are told through
// `answers`. Throws what the command throws, docopt::DocoptArgumentError for arguments that match
// no usage line and do not name an existing file, and std::runtime_error with the refusal of a
// path that cannot be used as given.
std::optional<QStringList> dispatchCommandLine(CommandLineChoice const& choice, CommandAnswers const& answers);

// The command line or the window, then the end of the run, under the last-resort handlers: an
// exception ends with 1 after "main:" and its text on the debug stream (a usage error tells the
// usage through `answers` too). A command writes the settings only where this version has its
// settings folder; `load` is what loading the settings came to (loaded, when not told).
int runCommandLineOrWindow(CommandLineChoice const& choice, bool firstStart, CommandAnswers const& answers,
                           SettingsLoad const& load = SettingsLoad());

// The window run: builds the main window, tells first what `load` has to tell (the settings file
// kept aside, or left in place unread), opens the first path (or starts a new diagram) from the
// event loop and runs it. The event loop's result.
int runMainWindow(QStringList const& paths, bool firstStart, SettingsLoad const& load);
