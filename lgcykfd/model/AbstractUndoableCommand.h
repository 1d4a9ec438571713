#pragma once

namespace LegacyKfd {

// The root of the legacy model's commands. A command is performed by pushing it on a stack, which
// calls `redo` for the first time and owns it from then on.
class AbstractUndoableCommand {
public:
    AbstractUndoableCommand() = default;
    AbstractUndoableCommand(AbstractUndoableCommand const&) = delete;
    AbstractUndoableCommand& operator=(AbstractUndoableCommand const&) = delete;
    virtual ~AbstractUndoableCommand();

    virtual void redo() = 0;
    virtual void undo() = 0;
};

} // namespace LegacyKfd
