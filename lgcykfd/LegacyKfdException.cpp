/*
 * Holds the destructors and the fixed messages of the converter's exceptions; the messages are
 * string literals, so `what` allocates nothing and its pointer outlives the exception.
 */
#include "lgcykfd/LegacyKfdException.h"

namespace LegacyKfd {

// Under the Itanium C++ ABI this first non-inline virtual function decides where the vtable and
// type information are emitted: here, once.
Exception::~Exception() = default;
char const* Exception::what() const noexcept
{
    return "legacy kfd error";
}

ExceptionUnknownVersion::~ExceptionUnknownVersion() = default;
char const* ExceptionUnknownVersion::what() const noexcept
{
    return "unknown version of legacy kfd";
}

ExceptionTruncatedBody::~ExceptionTruncatedBody() = default;
char const* ExceptionTruncatedBody::what() const noexcept
{
    return "legacy kfd body ends too early";
}

ExceptionUnknownElementType::~ExceptionUnknownElementType() = default;
char const* ExceptionUnknownElementType::what() const noexcept
{
    return "unknown element type in legacy kfd";
}

ExceptionMalformedBody::~ExceptionMalformedBody() = default;
char const* ExceptionMalformedBody::what() const noexcept
{
    return "malformed legacy kfd body";
}

} // namespace LegacyKfd
