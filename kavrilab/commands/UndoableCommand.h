#pragma once

#include "AbstractUndoableCommand.h"

#include <functional>
#include <utility>

// A single recorded step built from its redo and undo functions.
class UndoableCommand : public AbstractUndoableCommand {
public:
    UndoableCommand(std::function<void()> redoFunction, std::function<void()> undoFunction)
        : redoFunction(std::move(redoFunction))
        , undoFunction(std::move(undoFunction))
    {
    }

    void redo() override { redoFunction(); }
    void undo() override { undoFunction(); }

private:
    std::function<void()> redoFunction;
    std::function<void()> undoFunction;
};
