/*
 * Supplies the fixed texts as string literals, which need no allocation and stay valid after the
 * exception is gone.
 */
#include "lgcykfd/model/UndoableCommandsException.h"

namespace LegacyKfd {
namespace UndoableCommands {

char const* Exception::what() const noexcept
{
    return "undoable commands error";
}

char const* ExceptionGeometriesOutOfLimits::what() const noexcept
{
    return "diagram geometries are out of limits";
}

} // namespace UndoableCommands
} // namespace LegacyKfd
