#pragma once

#include "ProgramProcess.h"

#include <QString>

// What a start that cannot go on without its target database ends with: code 1, nothing on
// standard output, and on standard error the one message that names the file and the reason.
void expectDatabaseStartRefusal(ProgramResult const& result, QString const& file, QString const& reason);
