#pragma once

#include "settings/SettingsLoad.h"

#include <QStringList>

#include <optional>

class CommandAnswers;
class Translator;

// The run of the environment program after its application and translator exist: the target
// database checked, the settings with the first-start dialogs, then one command of the command
// line or the main window, then the settings written (or the restart with the default settings).
// Without a `display` the window start ends at once with a line that says so. Returns the exit
// code.
int runProgram(Translator& translator, bool display);

// The settings block of the start: loads this version's settings, or on a first start runs the
// language choice, the user agreement and the import of older settings. An exit code when the
// start ends here (a declined dialog, an unreadable agreement, told through `answers`);
// `firstStart` tells whether this version had no settings yet, `load` what loading them came to.
std::optional<int> loadSettings(bool& firstStart, SettingsLoad& load, CommandAnswers const& answers);

// The settings block of a command: this version's settings when it has any, else the defaults
// (with the system language); no dialog is shown. What loading them came to.
SettingsLoad loadSettingsForCommand();

// The end of the run, after the window or the command: the restart with this version's settings
// removed, or the version stored and the settings written once, unless `load` left the stored
// settings in place (which are then kept) or a command ran where this version has no settings
// folder. A save that fails after the window tells the user in a box, with the file and the reason;
// after a command only the "settings error:" line tells it.
void finishRun(bool commandRan, SettingsLoad const& load);

// The diagram paths to open in the window when the arguments (without the program path) ask for
// the window: none given (empty), or arguments that match no usage line and whose first names an
// existing file. Nothing when they name a command or are a usage error.
std::optional<QStringList> windowPaths(QStringList const& arguments);

// Runs the command the arguments (without the program path) name, or returns the diagram paths
// to open in the window (empty for none); nothing when a command ran. The usage and the version
// are told through `answers`. Throws what the command throws, and docopt::DocoptArgumentError for
// arguments that match no usage line and do not name an existing file.
std::optional<QStringList> dispatchCommandLine(QStringList const& arguments, CommandAnswers const& answers);

// The command line or the window, then the end of the run, under the last-resort handlers: an
// exception ends with 1 after "main:" and its text on the debug stream (a usage error tells the
// usage through `answers` too). A command writes the settings only where this version has its
// settings folder; `load` is what loading the settings came to (loaded, when not told).
int runCommandLineOrWindow(QStringList const& arguments, bool firstStart, CommandAnswers const& answers,
                           SettingsLoad const& load = SettingsLoad());

// The window run: builds the main window, tells first what `load` has to tell (the settings file
// kept aside, or left in place unread), opens the first path (or starts a new diagram) from the
// event loop and runs it. The event loop's result.
int runMainWindow(QStringList const& paths, bool firstStart, SettingsLoad const& load);
