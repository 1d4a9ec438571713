#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the failing one; negative when nothing is armed.
thread_local long countdown = -1;
thread_local bool reached = false;

void* allocate(std::size_t size)
{
    if (countdown >= 0 && countdown-- == 0) {
        reached = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace kxapi::test {

AllocationFailure::AllocationFailure(long failing)
{
    reached = false;
    countdown = failing;
}

AllocationFailure::~AllocationFailure()
{
    countdown = -1;
}

bool AllocationFailure::fired() const
{
    return reached;
}

} // namespace kxapi::test

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// The nothrow forms never fail on purpose: their callers (the temporary buffer of a stable sort)
// fall back silently, so a failure there is no failure the code under test could report.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return std::malloc(size ? size : 1);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::nothrow_t const&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::nothrow_t const&) noexcept
{
    std::free(memory);
}
