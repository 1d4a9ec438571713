#pragma once

#include "AbstractCell.h"
#include "Tracking.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Cells {

// A value computed lazily from other cells: it caches the result, becomes dirty when anything the
// formula read changes, and evaluates again at the next read. Invariant: a dirty cell has no links.
template <class T>
class FormulaCell : private AbstractCell {
public:
    // No formula: returns the default value and never becomes dirty until `setFormula`.
    FormulaCell() = default;
    explicit FormulaCell(std::function<T()> f)
        : formula(std::move(f))
        , dirty(true)
    {
    }
    ~FormulaCell() override
    {
        dirty = false;
        invalidateDependents();
        DepList::dropAll(links, this);
    }

    void setFormula(std::function<T()> const& f)
    {
        std::function<T()> copy(f);
        formula.swap(copy);
        invalidate();
    }

    // Throws what the formula throws (std::bad_function_call for a dirty cell without formula,
    // std::logic_error for a formula that reads its own cell, directly or through other formulas,
    // which would otherwise evaluate itself without end); the cell then stays dirty, unlinked, and
    // keeps its previous value.
    T get() const
    {
        auto* self = const_cast<FormulaCell*>(this);
        if (dirty) {
            if (evaluating)
                throw std::logic_error("formula cell reads itself");
            evaluating = true;
            try {
                runTracked(self, links, [self] { self->value = self->formula(); });
            } catch (...) {
                evaluating = false;
                throw;
            }
            evaluating = false;
            registerRead(self);
            dirty = false;
            return value;
        }
        registerRead(self);
        return value;
    }

private:
    void invalidate() noexcept override
    {
        if (dirty)
            return;
        dirty = true;
        DepList::dropAll(links, this);
        invalidateDependents();
    }

    std::function<T()> formula;
    mutable bool dirty = false;
    // True while the formula runs, so that a read of the cell from inside it is told from a read
    // that may evaluate it.
    mutable bool evaluating = false;
    mutable T value{};
    mutable std::vector<DepList::Link> links;
};

} // namespace Cells
