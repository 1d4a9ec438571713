#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"

#include <functional>

namespace LegacyKfd {

// A one-off command made of two functions. Running a missing function throws
// std::bad_function_call.
class UndoableCommand : public AbstractUndoableCommand {
public:
    UndoableCommand(std::function<void()> redo, std::function<void()> undo);
    ~UndoableCommand() override;

    void redo() override;
    void undo() override;

private:
    std::function<void()> _redo;
    std::function<void()> _undo;
};

} // namespace LegacyKfd
