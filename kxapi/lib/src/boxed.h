#pragma once

#include <memory>
#include <utility>

namespace kxapi {

// An optional value kept on the heap and copied with its owner, for members of a type that
// contains itself (a block's paired block).
template <class T>
class Boxed {
public:
    Boxed() = default;
    explicit Boxed(T value)
        : held(std::make_unique<T>(std::move(value)))
    {
    }
    Boxed(Boxed const& other)
        : held(other.held ? std::make_unique<T>(*other.held) : nullptr)
    {
    }
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(Boxed const& other)
    {
        if (this != &other)
            held = other.held ? std::make_unique<T>(*other.held) : nullptr;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;

    bool has_value() const { return held != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *held; }
    T const& operator*() const { return *held; }
    T* operator->() { return held.get(); }
    T const* operator->() const { return held.get(); }

private:
    std::unique_ptr<T> held;
};

} // namespace kxapi
