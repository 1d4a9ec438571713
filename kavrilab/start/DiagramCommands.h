#pragma once

#include <QString>
#include <QStringList>

// The diagram commands of the command line; they run without a window and report every failure
// as an exception. The text of a failure of a file ends with the file and the system's reason in
// parentheses: "kfd file IO error (/plant/out.kfd: the file is read-only)".

// Loads the first input and pastes each further one 50 grid units below everything merged before
// it, at the left edge; fits the frame and writes the result. Nothing is written when an input
// fails.
void mergeKfdCommand(QString const& resultPath, QStringList const& inputPaths);

// Loads the diagram, runs its error checks (the first finding is thrown as std::runtime_error
// with its message) and compiles it through the simulator. Silent on success.
void checkKfdCommand(QString const& path);
