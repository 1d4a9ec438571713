#pragma once

#include <vector>

// The converter's own cell library: value, formula and pointer cells with dependency tracking.
// It shares no state with the environment's cells, so a formula of one never records a cell of
// the other.
namespace LegacyKfd {
namespace Cells {

// Common part of every cell: the cells that depend on it. The cell kinds inherit this privately.
class AbstractCell {
public:
    AbstractCell() = default;
    AbstractCell(AbstractCell const&) = delete;
    AbstractCell& operator=(AbstractCell const&) = delete;
    virtual ~AbstractCell();

    // When this returns, the dependent has dropped every link it held, so it is no longer listed
    // by the cell that called it; the invalidation walk relies on that to end.
    virtual void invalidate() noexcept = 0;

    // Links `dependent` to this cell; `unlinkDependent` removes that link again.
    void linkDependent(AbstractCell* dependent);
    void unlinkDependent(AbstractCell* dependent) noexcept;

protected:
    // Invalidates the dependents until none is left.
    void invalidateDependents() noexcept;

private:
    std::vector<AbstractCell*> _dependents;
};

// Every getter calls this with its own cell: while a formula is evaluated on this thread the cell
// becomes one of its sources; otherwise nothing happens.
void registerRead(AbstractCell* cell);

} // namespace Cells
} // namespace LegacyKfd
