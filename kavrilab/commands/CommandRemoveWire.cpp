#include "CommandRemoveWire.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"

CommandRemoveWire::CommandRemoveWire(AbstractWire* wire)
    : wire(wire)
{
}

CommandRemoveWire::~CommandRemoveWire()
{
    if (inScene)
        return;
    // The labels left the scene with the wire and are reachable only through it.
    for (AbstractWireLabel* label : wire->labels())
        delete label;
    delete wire;
}

void CommandRemoveWire::redo()
{
    places = wire->takeOutOfScene();
    inScene = false;
}

void CommandRemoveWire::undo()
{
    wire->insertIntoSceneAt(places);
    inScene = true;
}
