#pragma once

#include <cstdint>
#include <vector>

namespace Cells {

class AbstractCell;

// The cells read during one tracked evaluation. Each evaluation has a stamp of its own and marks
// the cells it records with it, so a cell read many times is recorded once without any search.
// A cell read by an outer evaluation, then by an inner one, then by the outer one again is
// recorded twice by the outer one; a dependent linked twice to a source is harmless (both links
// go at its next invalidation) and rare enough not to be worth a search.
class ReadSet {
public:
    ReadSet();

    void insert(AbstractCell* cell);
    // The cells read, in the order first read.
    std::vector<AbstractCell*> const& distinct() const { return cells; }
    bool empty() const { return cells.empty(); }

private:
    std::uint64_t const stamp;
    std::vector<AbstractCell*> cells;
};

// The set being filled on this thread, or null while no tracked evaluation runs.
extern thread_local ReadSet* currentReadSet;

// Every getter calls this with its own cell, so whatever reads a cell during a tracked evaluation
// makes it a source of that evaluation. Outside an evaluation it does nothing.
void registerRead(AbstractCell* cell);

} // namespace Cells
