#pragma once

#include "lgcykfd/model/cells/AbstractCell.h"
#include "lgcykfd/model/cells/ReadSet.h"

#include <functional>
#include <utility>
#include <vector>

namespace LegacyKfd {
namespace Cells {

// A value computed lazily by a formula from other cells: cached until a cell it read changes, then
// computed again at the next read. Invariant: a dirty cell holds no links to its sources.
template <class T>
class FormulaCell : private AbstractCell {
public:
    // Without a formula the cell is clean and holds the default value.
    FormulaCell() = default;
    ~FormulaCell() override
    {
        invalidateDependents();
        dropSources();
    }

    void setFormula(std::function<T()> formula)
    {
        _formula = std::move(formula);
        markDirty();
    }

    // Throws what the formula throws (std::bad_function_call without one); the cell then stays
    // dirty and without links.
    T get() const
    {
        auto* self = const_cast<FormulaCell*>(this);
        if (_dirty)
            self->evaluate();
        registerRead(self);
        return _value;
    }

private:
    void evaluate()
    {
        std::vector<AbstractCell*> sources;
        {
            ReadSet reads;
            T value = _formula();
            sources.assign(reads.cells().begin(), reads.cells().end());
            _value = std::move(value);
        }
        // A failed allocation while linking leaves the cell dirty and without links.
        try {
            _sources.reserve(sources.size());
            for (AbstractCell* source : sources) {
                if (source == this)
                    continue;
                source->linkDependent(this);
                _sources.push_back(source);
            }
        } catch (...) {
            for (AbstractCell* source : sources)
                source->unlinkDependent(this);
            _sources.clear();
            throw;
        }
        _dirty = false;
    }

    void markDirty() noexcept
    {
        if (_dirty)
            return;
        _dirty = true;
        dropSources();
        invalidateDependents();
    }

    void invalidate() noexcept override { markDirty(); }

    void dropSources() noexcept
    {
        for (AbstractCell* source : _sources)
            source->unlinkDependent(this);
        _sources.clear();
    }

    std::function<T()> _formula;
    bool _dirty = false;
    T _value{};
    std::vector<AbstractCell*> _sources;
};

} // namespace Cells
} // namespace LegacyKfd
