#pragma once

#include "start/CommandLineChoice.h"

#include <QFile>
#include <QStringList>

#include <string>
#include <vector>

// The choice of the command line the program gets as `arguments` after its path, each encoded as
// the system encodes file names.
inline CommandLineChoice chosenCommandLine(QStringList const& arguments)
{
    std::vector<std::string> bytes;
    for (QString const& argument : arguments)
        bytes.push_back(QFile::encodeName(argument).toStdString());
    return CommandLineChoice::of(bytes);
}
