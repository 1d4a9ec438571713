#pragma once

#include "lgcykfd/model/cells/AbstractCell.h"

#include <functional>
#include <utility>

namespace LegacyKfd {
namespace Cells {

// A stored value. Setting a different value notifies every dependent; an equal one nobody.
template <class T>
class ValueCell : private AbstractCell {
public:
    ValueCell() = default;
    explicit ValueCell(T initial)
        : _value(std::move(initial))
    {
    }
    ~ValueCell() override { invalidateDependents(); }

    T get() const
    {
        registerRead(const_cast<ValueCell*>(this));
        return _value;
    }

    void set(T const& value)
    {
        if (_value == value)
            return;
        _value = value;
        invalidateDependents();
    }

    // Changes the value in place and notifies, whether or not `f` changed anything.
    void modify(std::function<void(T&)> const& f)
    {
        f(_value);
        invalidateDependents();
    }

private:
    void invalidate() noexcept override { invalidateDependents(); }

    T _value{};
};

} // namespace Cells
} // namespace LegacyKfd
