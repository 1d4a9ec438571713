#pragma once

#include <unordered_set>

namespace Cells {

class AbstractCell;

// The distinct cells read during one tracked evaluation.
using ReadSet = std::unordered_set<AbstractCell*>;

// The set being filled on this thread, or null while no tracked evaluation runs.
extern thread_local ReadSet* currentReadSet;

// Every getter calls this with its own cell, so whatever reads a cell during a tracked evaluation
// makes it a source of that evaluation. Outside an evaluation it does nothing.
void registerRead(AbstractCell* cell);

} // namespace Cells
