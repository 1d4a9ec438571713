#pragma once

#include "lgcykfd/model/cells/AbstractCell.h"

namespace LegacyKfd {
namespace Cells {

// Owns one heap object and changes by replacing it whole; the dependents are notified after the
// old object is gone.
template <class T>
class PtrCell : private AbstractCell {
public:
    PtrCell() = default;
    ~PtrCell() override
    {
        invalidateDependents();
        delete _object;
    }

    T* get() const
    {
        registerRead(const_cast<PtrCell*>(this));
        return _object;
    }

    // Takes ownership of `object`. Resetting with the object already held changes nothing, since
    // deleting it would leave the cell pointing at freed memory.
    void reset(T* object)
    {
        if (object == _object)
            return;
        T* const old = _object;
        _object = object;
        delete old;
        invalidateDependents();
    }

private:
    void invalidate() noexcept override { invalidateDependents(); }

    T* _object = nullptr;
};

} // namespace Cells
} // namespace LegacyKfd
