/*
 * Maintains the links from a cell to its dependents and records reads for the formula being
 * evaluated.
 */
#include "lgcykfd/model/cells/AbstractCell.h"

#include "lgcykfd/model/cells/ReadSet.h"

#include <algorithm>

namespace LegacyKfd {
namespace Cells {

AbstractCell::~AbstractCell() = default;

void AbstractCell::linkDependent(AbstractCell* dependent)
{
    _dependents.push_back(dependent);
}

void AbstractCell::unlinkDependent(AbstractCell* dependent) noexcept
{
    // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    auto const it = std::find(_dependents.begin(), _dependents.end(), dependent);
    // An unlisted dependent is allowed: a formula whose linking failed unlinks from all its
    // sources, linked or not.
    if (it == _dependents.end())
        return;
    *it = _dependents.back();
    _dependents.pop_back();
}

void AbstractCell::invalidateDependents() noexcept
{
    // Each called dependent unlinks itself, so the list shrinks at every step.
    while (!_dependents.empty())
        _dependents.back()->invalidate();
}

void registerRead(AbstractCell* cell)
{
    if (ReadSet* const reads = ReadSet::current())
        reads->insert(cell);
}

} // namespace Cells
} // namespace LegacyKfd
