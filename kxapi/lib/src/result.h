#pragma once

#include "kxapi/lib/src/error.h"

#include <optional>
#include <utility>
#include <variant>

namespace kxapi {

// A value or the error that kept a compiler step from producing it.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : state(std::move(value))
    {
    }
    Result(Error error)
        : state(error)
    {
    }

    bool ok() const { return std::holds_alternative<T>(state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(state); }
    T const& value() const& { return std::get<T>(state); }
    T&& value() && { return std::get<T>(std::move(state)); }
    T* operator->() { return &value(); }
    T const* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    T const& operator*() const& { return value(); }

    Error error() const { return std::get<Error>(state); }

private:
    std::variant<T, Error> state;
};

// The outcome of a compiler step that produces nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error)
        : failure(error)
    {
    }

    bool ok() const { return !failure.has_value(); }
    explicit operator bool() const { return ok(); }
    Error error() const { return *failure; }

private:
    std::optional<Error> failure;
};

} // namespace kxapi
