#pragma once

#include "startenv/PlatformChoice.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// What the command line asks of a run, read once from the bytes the process was given and before
// Qt starts, since what the run shows decides the platform: the main window with the diagram
// paths to open, one command with its arguments, or a usage error.
//
// A Linux file name is any bytes, and Qt's text holds only those that are UTF-8: a path that is
// not (a name from an old Latin-1 archive) would reach the file system changed, so that a command
// would miss a file that is there or write under another name. So is a relative path in a working
// folder whose name is not. Such a path, and an empty one where a file must be named, is refused
// with its reason; nothing is read or written then.
class CommandLineChoice {
    Q_DECLARE_TR_FUNCTIONS(CommandLineChoice)

public:
    enum class Road { Window, Command, UsageError };

    // The choice of `arguments`, those after the program path (Qt's options taken off).
    static CommandLineChoice of(std::vector<std::string> const& arguments);

    Road road() const { return _road; }
    // The window, the usage, the version and a usage error may show something; the commands that
    // read and write files never need a display.
    RunShows shows() const;

    // The window's diagram paths, possibly none: no arguments, or arguments that match no usage
    // line and whose first names an existing file (the road of a double click on a diagram file).
    // Only the first is opened.
    QStringList const& windowPaths() const { return _windowPaths; }
    // The command's keys, each with its values, as parseCommandLine gives them, decoded.
    QMap<std::string, QStringList> const& keys() const { return _keys; }

    // Why the run cannot use a path it was given, in the language of the translator installed at
    // the call; empty when it can use them all. The window tells it in a box.
    QString refusal() const;
    // Throws what ends the run before anything is read or written: the parser's
    // docopt::DocoptArgumentError for a usage error, std::runtime_error with the refusal for a
    // path that cannot be used.
    void throwIfUnusable() const;

private:
    struct RefusedPath {
        std::string bytes;
        // The usage text's name of the argument: "<result-file>", "--sfx"; empty for the window's.
        std::string argument;
        // The folder a relative path is taken in.
        std::string workingFolder;
    };

    Road _road = Road::Window;
    QStringList _windowPaths;
    QMap<std::string, QStringList> _keys;
    std::string _usageError;
    std::optional<RefusedPath> _refused;
};
