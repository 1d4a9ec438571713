#pragma once

#include "AbstractCell.h"

#include <functional>
#include <utility>

namespace Cells {

// A stored value set from outside. A change notifies every dependent; setting an equal value (by
// T's own equality, which is fuzzy for QRectF and QPointF) notifies nobody.
template <class T>
class ValueCell : private AbstractCell {
public:
    ValueCell() = default;
    explicit ValueCell(T initial)
        : value(std::move(initial))
    {
    }
    ~ValueCell() override { invalidateDependents(); }

    T get() const
    {
        registerRead(const_cast<ValueCell*>(this));
        return value;
    }

    // Registers the read like `get`, but hands out the stored value itself, for values too large to
    // copy on every read. The reference stays valid for the cell's life; `set` and `modify` change
    // what it shows.
    T const& ref() const
    {
        registerRead(const_cast<ValueCell*>(this));
        return value;
    }

    void set(T const& v)
    {
        if (value == v)
            return;
        value = v;
        invalidate();
    }

    // Changes the value in place and notifies, whether or not `f` changed anything.
    void modify(std::function<void(T&)> const& f)
    {
        f(value);
        invalidate();
    }

private:
    void invalidate() noexcept override { invalidateDependents(); }

    T value{};
};

} // namespace Cells
