#pragma once

#include <exception>

// Every failure of the uploader maker reaches its callers as one of these.
namespace Sfx {

class Exception : public std::exception {
public:
    char const* what() const noexcept override;
};

class ExceptionFileReading : public Exception {
public:
    char const* what() const noexcept override;
};

class ExceptionFileWriting : public Exception {
public:
    char const* what() const noexcept override;
};

class ExceptionUnsupportedKfdVersion : public Exception {
public:
    char const* what() const noexcept override;
};

class ExceptionWrongKfdDeviceType : public Exception {
public:
    char const* what() const noexcept override;
};

} // namespace Sfx
