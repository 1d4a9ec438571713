#pragma once

// A change that can be performed and reverted any number of times, alternately.
class AbstractUndoableCommand {
public:
    AbstractUndoableCommand() = default;
    AbstractUndoableCommand(AbstractUndoableCommand const&) = delete;
    AbstractUndoableCommand& operator=(AbstractUndoableCommand const&) = delete;
    virtual ~AbstractUndoableCommand();

    virtual void redo() = 0;
    virtual void undo() = 0;
};
