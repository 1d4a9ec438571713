#pragma once

#include <unordered_map>

// The table of one copy operation: from the address of each copied object (component or block
// pin) to the address of its copy. It owns nothing it points at. An object is looked up with the
// same type it was recorded with.
class CloningMap {
public:
    template <class T>
    void record(T const* source, T* copy)
    {
        copies[static_cast<void const*>(source)] = static_cast<void*>(copy);
    }

    // The copy of `source`, or null when it was not copied.
    template <class T>
    T* lookup(T const* source) const
    {
        auto const it = copies.find(static_cast<void const*>(source));
        return it == copies.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<void const*, void*> copies;
};
