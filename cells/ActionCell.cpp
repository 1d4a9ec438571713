/*
 * Ties a stored function to the cells read last; links are dropped before the call, so a source
 * changed inside it does not re-enter through the old ones.
 */
#include "ActionCell.h"

#include "Tracking.h"

namespace Cells {

ActionCell::~ActionCell()
{
    DepList::dropAll(links, this);
}

void ActionCell::setFunction(std::function<void()> f)
{
    function.swap(f);
}

void ActionCell::runTracked(std::function<void()> const& f)
{
    Cells::runTracked(this, links, f);
}

void ActionCell::invalidate() noexcept
{
    DepList::dropAll(links, this);
    if (function)
        function();
}

} // namespace Cells
