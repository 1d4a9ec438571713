#pragma once

#include "AbstractCell.h"

namespace Cells {

// Owns one heap object and changes by replacing it whole; dependents are notified after the old
// object is gone.
template <class T>
class PtrCell : private AbstractCell {
public:
    PtrCell() = default;
    ~PtrCell() override
    {
        invalidateDependents();
        delete object;
    }

    T* get() const
    {
        registerRead(const_cast<PtrCell*>(this));
        return object;
    }

    // Takes ownership of `p`. Resetting with the object already held is a no-op: deleting it
    // while it stays held would leave the cell pointing at freed memory.
    void reset(T* p)
    {
        if (p == object)
            return;
        T* old = object;
        object = p;
        delete old;
        invalidate();
    }

private:
    void invalidate() noexcept override { invalidateDependents(); }

    T* object = nullptr;
};

} // namespace Cells
