#pragma once

#include <cstdint>
#include <vector>

namespace Cells {

class AbstractCell;

// The cells read during one tracked evaluation. Each evaluation has a stamp of its own and marks
// the cells it records with it, so a cell read many times is recorded once without any search.
// An inner evaluation marks the cells it reads with its own stamp, so a cell read by an outer
// evaluation, then by an inner one, then by the outer one again is recorded twice by the outer
// one; such an outer set removes its repeats once, when it is linked.
class ReadSet {
public:
    // An evaluation started while another one runs is an inner one of that.
    ReadSet();

    void insert(AbstractCell* cell);
    // The cells read, each once.
    std::vector<AbstractCell*> const& distinct();
    bool empty() const { return cells.empty(); }

private:
    std::uint64_t const stamp;
    std::vector<AbstractCell*> cells;
    // An inner evaluation ran during this one.
    bool mayRepeat = false;
};

// The set being filled on this thread, or null while no tracked evaluation runs.
extern thread_local ReadSet* currentReadSet;

// Every getter calls this with its own cell, so whatever reads a cell during a tracked evaluation
// makes it a source of that evaluation. Outside an evaluation it does nothing.
void registerRead(AbstractCell* cell);

} // namespace Cells
