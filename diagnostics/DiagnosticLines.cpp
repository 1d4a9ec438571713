#include "diagnostics/DiagnosticLines.h"

// Information and above pass, as Qt's default has it; debug messages, which all the lines are,
// only where a rule turns them on.
Q_LOGGING_CATEGORY(diagnosticLines, "kavr.diagnostics", QtInfoMsg)
