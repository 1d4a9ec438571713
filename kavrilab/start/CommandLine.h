#pragma once

#include <QMap>
#include <QStringList>

#include <string>

// The command line of kavrilab: one command that runs without a window, or the diagram files to
// open (the form a double click on a diagram file gives).

// The usage text, which serves both the parser and the usage box.
extern char const commandLineUsage[];

// The keys given, each with its values in UTF-8 decoded form; a command word or flag has an empty
// list. Throws docopt::DocoptArgumentError when the arguments match no usage line.
QMap<std::string, QStringList> parseCommandLine(QStringList const& arguments);

// The usage box.
void showUsage();
