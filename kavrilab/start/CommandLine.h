#pragma once

#include <map>
#include <string>
#include <vector>

// The command line of kavrilab: one command that runs without a window, or the diagram files to
// open (the form a double click on a diagram file gives).

// The usage text, which serves both the parser and the usage box.
extern char const commandLineUsage[];

// The keys given in `arguments` (those after the program path), each with its values as the bytes
// given; a command word or flag has none. Throws docopt::DocoptArgumentError when the arguments
// match no usage line.
std::map<std::string, std::vector<std::string>> parseCommandLine(std::vector<std::string> const& arguments);

// The usage box.
void showUsage();
