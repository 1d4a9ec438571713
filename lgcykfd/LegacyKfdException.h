#pragma once

#include "lgcykfd/LegacyKfdExport.h"

#include <exception>

// Failures of the legacy converter. The caller takes every one of them for a file of a version it
// cannot read; the subclasses tell a bad version apart from a damaged body.
namespace LegacyKfd {

class LGCYKFD_EXPORT Exception : public std::exception {
public:
    ~Exception() override;
    char const* what() const noexcept override;
};

// The version number is not one that the called conversion reads.
class LGCYKFD_EXPORT ExceptionUnknownVersion : public Exception {
public:
    ~ExceptionUnknownVersion() override;
    char const* what() const noexcept override;
};

// The body ends before the end marker of its last section.
class LGCYKFD_EXPORT ExceptionTruncatedBody : public Exception {
public:
    ~ExceptionTruncatedBody() override;
    char const* what() const noexcept override;
};

// An element type for which the body's version has no number of pin records, so that nothing
// after it can be read in step.
class LGCYKFD_EXPORT ExceptionUnknownElementType : public Exception {
public:
    ~ExceptionUnknownElementType() override;
    char const* what() const noexcept override;
};

// A field no writer of the format can have produced: a block shorter than its own tag, a
// coordinate that is not a number or lies beyond the range of the version-9 fields, or a position
// of a version-9 body farther from the origin than the legacy model can work with.
class LGCYKFD_EXPORT ExceptionMalformedBody : public Exception {
public:
    ~ExceptionMalformedBody() override;
    char const* what() const noexcept override;
};

} // namespace LegacyKfd
