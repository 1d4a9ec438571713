#pragma once

#include "AbstractUndoableCommand.h"

#include <memory>
#include <vector>

// The ordered steps a compound command records. Adding a step performs it, so building a compound
// command performs it step by step.
class UndoCommands {
public:
    UndoCommands() = default;
    UndoCommands(UndoCommands const&) = delete;
    UndoCommands& operator=(UndoCommands const&) = delete;
    ~UndoCommands();

    // Calls the step's redo, then keeps it; when redo throws, the caller's pointer still owns it.
    void add(std::unique_ptr<AbstractUndoableCommand>&& command);
    // First to last.
    void redo();
    // Last to first.
    void undo();
    bool empty() const { return commands.empty(); }

private:
    std::vector<std::unique_ptr<AbstractUndoableCommand>> commands;
};
