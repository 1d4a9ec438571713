/*
 * Runs the two stored functions as they are; it does not track whether the command is applied, so
 * the caller keeps the order.
 */
#include "lgcykfd/model/UndoableCommand.h"

#include <utility>

namespace LegacyKfd {

UndoableCommand::UndoableCommand(std::function<void()> redo, std::function<void()> undo)
    : _redo(std::move(redo))
    , _undo(std::move(undo))
{
}

UndoableCommand::~UndoableCommand() = default;

void UndoableCommand::redo()
{
    _redo();
}

void UndoableCommand::undo()
{
    _undo();
}

} // namespace LegacyKfd
