#pragma once

#include "AbstractSceneCommand.h"

// A command that keeps the other state and exchanges it with the current one, so that redo and
// undo are the same step and applying it twice restores the start.
class AbstractCommandSwap : public AbstractSceneCommand {
public:
    void redo() final;
    void undo() final;

    virtual void swap() = 0;
};
