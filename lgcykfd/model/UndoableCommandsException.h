#pragma once

#include <exception>

namespace LegacyKfd {
namespace UndoableCommands {

// The failures of the legacy command layer, with fixed texts.
class Exception : public std::exception {
public:
    char const* what() const noexcept override;
};

// A command would place items beyond the coordinates a diagram can hold.
class ExceptionGeometriesOutOfLimits : public Exception {
public:
    char const* what() const noexcept override;
};

} // namespace UndoableCommands
} // namespace LegacyKfd
