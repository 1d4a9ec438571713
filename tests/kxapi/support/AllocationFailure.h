#pragma once

// Allocation failures injected into a test program: the program that links AllocationFailure.cpp
// has its global operator new replaced by one that, while an AllocationFailure is armed on the
// calling thread, throws std::bad_alloc at the chosen allocation. Unarmed, it allocates as usual.
// The nothrow forms are not counted and never fail.
namespace kxapi::test {

class AllocationFailure {
public:
    // The allocation that fails: 0 is the next one on this thread, 1 the one after it, and so on.
    // Only that one fails; those after it succeed again.
    explicit AllocationFailure(long failing);
    ~AllocationFailure();
    AllocationFailure(AllocationFailure const&) = delete;
    AllocationFailure& operator=(AllocationFailure const&) = delete;

    // Whether the chosen allocation was reached (and so failed).
    bool fired() const;
};

} // namespace kxapi::test
