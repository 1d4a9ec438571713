#pragma once

#include "AbstractUndoableCommand.h"

#include <functional>
#include <utility>

// A single recorded step whose function is its own inverse.
class CommandSwap : public AbstractUndoableCommand {
public:
    explicit CommandSwap(std::function<void()> exchange)
        : exchange(std::move(exchange))
    {
    }

    void redo() override { exchange(); }
    void undo() override { exchange(); }

private:
    std::function<void()> exchange;
};
