#pragma once

#include "AbstractUndoableCommand.h"

class AbstractWire;

// A new end stub: a perpendicular wire of no length joined to one wire at the given coordinate.
class CommandAddWireEnd : public AbstractUndoableCommand {
public:
    CommandAddWireEnd(AbstractWire* wire, int coordinate);
    ~CommandAddWireEnd() override;

    void redo() override;
    void undo() override;

private:
    AbstractWire* stub;
    // The stub belongs to the command while it is out of the scene.
    bool owned = true;
};
