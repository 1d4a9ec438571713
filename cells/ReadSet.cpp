/*
 * Collects the cells read by the evaluation running on this thread. Reads arrive through
 * registerRead and go to the current set, whose stamp filters repeats. Those that nested
 * evaluations let through are removed in distinct().
 */
#include "ReadSet.h"

#include "AbstractCell.h"

#include <algorithm>

namespace Cells {

thread_local ReadSet* currentReadSet = nullptr;

namespace {

// Never 0, the stamp of a cell no evaluation has read.
thread_local std::uint64_t lastStamp = 0;

} // namespace

ReadSet::ReadSet()
    : stamp(++lastStamp)
{
    if (currentReadSet)
        currentReadSet->mayRepeat = true;
}

std::vector<AbstractCell*> const& ReadSet::distinct()
{
    if (mayRepeat) {
        // Sorting brings equal pointers together for unique, at the price of the read order.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        mayRepeat = false;
    }
    return cells;
}

void ReadSet::insert(AbstractCell* cell)
{
    if (cell->lastReadStamp == stamp)
        return;
    cell->lastReadStamp = stamp;
    cells.push_back(cell);
}

void registerRead(AbstractCell* cell)
{
    if (currentReadSet)
        currentReadSet->insert(cell);
}

} // namespace Cells
