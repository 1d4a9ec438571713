#pragma once

#include "AbstractUndoableCommand.h"

#include "items/AbstractWire.h"


// Takes a wire with its labels out of the scene; the wire keeps its own links for the undo.
class CommandRemoveWire : public AbstractUndoableCommand {
public:
    explicit CommandRemoveWire(AbstractWire* wire);
    // Out of the scene, the wire and the labels still on it belong to the command.
    ~CommandRemoveWire() override;

    void redo() override;
    void undo() override;

private:
    AbstractWire* wire;
    bool inScene = true;
    // Where the wire stood before the removal; the undo puts it back there.
    AbstractWire::Places places;
};
