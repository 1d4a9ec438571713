#include "ReadSet.h"

#include "AbstractCell.h"

namespace Cells {

thread_local ReadSet* currentReadSet = nullptr;

namespace {

// Never 0, the stamp of a cell no evaluation has read.
thread_local std::uint64_t lastStamp = 0;

} // namespace

ReadSet::ReadSet()
    : stamp(++lastStamp)
{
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
