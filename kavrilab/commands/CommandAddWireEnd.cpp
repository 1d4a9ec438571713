/*
 * Makes one stub with the command and moves that same stub into and out of the scene.
 */
#include "CommandAddWireEnd.h"

#include "items/AbstractWire.h"

CommandAddWireEnd::CommandAddWireEnd(AbstractWire* wire, int coordinate)
    : stub(wire->makePerpendicularWire().release())
{
    stub->setCoordinate(coordinate);
    stub->setSelectionState(wire->selectionState());
}

CommandAddWireEnd::~CommandAddWireEnd()
{
    // After a redo the stub belongs to the scene and must outlive the command.
    if (owned)
        delete stub;
}

void CommandAddWireEnd::redo()
{
    stub->insertIntoScene();
    owned = false;
}

void CommandAddWireEnd::undo()
{
    stub->takeOutOfScene();
    owned = true;
}
