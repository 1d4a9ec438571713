#pragma once

#include "DepList.h"

#include <cstdint>

namespace Cells {

// Common part of every cell: the list of the dependents that read it. The cell kinds inherit this
// privately, so code outside the library reaches neither the list nor `invalidate()`.
class AbstractCell {
public:
    AbstractCell() = default;
    AbstractCell(AbstractCell const&) = delete;
    AbstractCell& operator=(AbstractCell const&) = delete;
    // Takes, without notifying anybody, nodes still threaded here out of the list; in correct use
    // the kinds' destructors have emptied it by their invalidation walk.
    virtual ~AbstractCell();

    // When this returns, the dependent is no longer linked into the list of the cell that called
    // it (every override drops all of its links); the invalidation walk relies on that to end.
    virtual void invalidate() noexcept = 0;

    DepList dependents;
    // The tracked evaluation that read this cell last, so that repeated reads are recorded once.
    std::uint64_t lastReadStamp = 0;

protected:
    // Invalidates the dependents, the most recently linked first. The called `invalidate()` removes
    // the head each time, so the walk only ever looks at the head.
    void invalidateDependents() noexcept;
};

} // namespace Cells
