#pragma once

#include <QString>

class Diagram;

namespace AppDiagrams {

// The device type of the program's simulator target, whose registers the diagrams use.
constexpr unsigned short simulatorTarget = 17;

// A diagram that passes every check and compiles: register 201 = register 101 AND register 102,
// drawn `copies` times one below the other (every copy after the first writes register 201
// again, so that the output-register check fails).
void addAndGate(Diagram& diagram, int copies = 1);
// The same diagram saved as the file `path`, which is returned.
QString saveAndGate(QString const& path, int copies = 1);

// A diagram that compiles but fails the warning check of feedback loops: two AND gates one above
// the other, each output driving the first input of the other, so that neither is the loop's
// rightmost block.
void addTiedLoop(Diagram& diagram);

} // namespace AppDiagrams
