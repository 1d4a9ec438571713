#pragma once

#include "AbstractUndoableCommand.h"

#include <utility>

class AbstractPin;
class HorWire;
class UndoCommands;
class VerWire;

// Cuts a pin from its wire and joins it back through a stub of its own at the pin and a vertical
// joint at the pin's x, both of no length at first: the connection survives while the old wire
// moves away, and the stub and the joint stretch with it.
class PinDetachingSubcommand : public AbstractUndoableCommand {
public:
    // The pin must have a wire.
    explicit PinDetachingSubcommand(AbstractPin* pin);
    // Deletes the new wires while they are out of the scene.
    ~PinDetachingSubcommand() override;

    void redo() override;
    void undo() override;

    HorWire* stub() const { return newHorWire; }
    VerWire* joint() const { return newVerWire; }

private:
    HorWire* oldWire;
    VerWire* newVerWire;
    HorWire* newHorWire;
    AbstractPin* pin;
    // Where the pin stood in the old wire's pin list, so that undo puts it back there.
    int placeOnOldWire = -1;
    bool ownsNewWires = true;
};

// Cuts the pin off as above, recording the cut in `commands`; the new stub and joint.
std::pair<HorWire*, VerWire*> detachPin(UndoCommands& commands, AbstractPin* pin);
