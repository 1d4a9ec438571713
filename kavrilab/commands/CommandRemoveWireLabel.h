#pragma once

#include "AbstractUndoableCommand.h"

class AbstractWireLabel;

// Takes a label out of the scene and off its wire's list; the label remembers its wire.
class CommandRemoveWireLabel : public AbstractUndoableCommand {
public:
    explicit CommandRemoveWireLabel(AbstractWireLabel* label);
    // Out of the scene, the label belongs to the command.
    ~CommandRemoveWireLabel() override;

    void redo() override;
    void undo() override;

private:
    bool inScene = true;
    // The label's places in its wire's list and in the scene's collection before the removal; the
    // undo puts it back there.
    int placeOnWire = -1;
    int placeInScene = -1;
    AbstractWireLabel* label;
};
