#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <exception>

// Every failure of the uploader maker reaches its callers as one of these. The text of each is
// fixed; a failure of a file carries beside it which file and why.
namespace Sfx {

class Exception : public std::exception, public FileFailureCarrier {
public:
    Exception() = default;
    explicit Exception(FileFailure failure);
    char const* what() const noexcept override;
};

class ExceptionFileReading : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override;
};

class ExceptionFileWriting : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override;
};

// The uploader was to be written over one of the files it is made of.
class ExceptionOutputIsInput : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override;
};

class ExceptionUnsupportedKfdVersion : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override;
};

class ExceptionWrongKfdDeviceType : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override;
};

} // namespace Sfx
