#pragma once

#include <QLoggingCategory>

// The programs' diagnostic lines: what their code notes for whoever debugs it (the bus monitor's
// worker and window traces, a failed call of the device library's simulator, a failed cell action,
// a parameter table that could not be imported), never a message to the user. They go to Qt's
// debug stream through this category, "kavr.diagnostics", whose debug messages are off unless a
// developer turns them on: QT_LOGGING_RULES="kavr.diagnostics.debug=true". On Linux that stream is
// the program's standard error, which holds only what the program tells its user ("main:" and
// "settings error:" lines, usage texts), written on Qt's own default category.
Q_DECLARE_LOGGING_CATEGORY(diagnosticLines)
