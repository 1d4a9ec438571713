/*
 * Builds the stub and the joint once, already linked to each other, and lets redo and undo hang
 * them between the pin and the old wire or take them off again. Ownership of the two follows
 * whether they are in the scene.
 */
#include "PinDetachingSubcommand.h"

#include "UndoCommands.h"

#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/VerWire.h"

#include <memory>

// Members are initialised in declaration order, so the old wire is set before the new ones ask it
// for their scene.
PinDetachingSubcommand::PinDetachingSubcommand(AbstractPin* pin)
    : oldWire(pin->wire())
    , newVerWire(new VerWire(oldWire->graphicsScene()))
    , newHorWire(new HorWire(oldWire->graphicsScene()))
    , pin(pin)
{
    newHorWire->linkWire(newVerWire);
}

PinDetachingSubcommand::~PinDetachingSubcommand()
{
    if (!ownsNewWires)
        return;
    // The joint first, with its junction dot, which names the stub.
    delete newVerWire;
    delete newHorWire;
}

void PinDetachingSubcommand::redo()
{
    newHorWire->setCoordinate(pin->pinY());
    newVerWire->setCoordinate(pin->pinX());
    newHorWire->setSelectionState(oldWire->selectionState());
    newVerWire->setSelectionState(oldWire->selectionState());
    // The pin must leave the old wire, and its place there be saved, before it connects to the
    // stub.
    placeOnOldWire = pin->detachFromWire();
    pin->connect(newHorWire);
    oldWire->linkWire(newVerWire);
    newVerWire->addToScene();
    newHorWire->addToScene();
    ownsNewWires = false;
}

void PinDetachingSubcommand::undo()
{
    newVerWire->removeFromScene();
    newHorWire->removeFromScene();
    oldWire->unlinkWire(newVerWire);
    pin->detachFromWire();
    pin->setWire(oldWire);
    pin->reattachToWire(placeOnOldWire);
    ownsNewWires = true;
}

std::pair<HorWire*, VerWire*> detachPin(UndoCommands& commands, AbstractPin* pin)
{
    auto command = std::make_unique<PinDetachingSubcommand>(pin);
    // Read before the command is moved away.
    std::pair<HorWire*, VerWire*> const wires(command->stub(), command->joint());
    commands.add(std::move(command));
    return wires;
}
