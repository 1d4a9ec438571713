#pragma once

#include "cells/ValueCell.h"

class AbstractPin;
class AbstractWire;
class HorWire;
class MoveState;
class VerWire;
class WiringCommand;

// The diagram's holder of the wire drawing in progress: at most one wiring command, in a cell,
// so that everything that asks whether a wire is being drawn (the idle test of the diagram, the
// enabled actions, the junction dots) follows its start and end. Every operation is a tracked read.
// Apart from `start`, `isActive`, `isWiringJunction`, `cancel` and the pin form of `canConnect`,
// the operations need a held drawing: the callers ask `isActive` first.
class WiringState {
public:
    WiringState();
    WiringState(WiringState const&) = delete;
    WiringState& operator=(WiringState const&) = delete;
    // A drawing still held is deleted, which cancels it.
    ~WiringState();

    // The diagram's drag holder. A drawing and a drag both change the diagram live, so they must
    // never be held at once: a start first finishes a drag still held there.
    void setMoveState(MoveState* move);

    // Start a drawing at a free pin or at a junction; a drawing still held is abandoned first.
    void start(AbstractPin* pin);
    void start(HorWire* h, VerWire* v);

    bool isActive() const;
    void moveTo(int x, int y);
    void addCorner();
    // Whether the drawing may end on the target.
    bool canConnect(AbstractPin* pin) const;
    bool canConnect(AbstractWire* wire) const;
    bool canConnect(HorWire* h, VerWire* v) const;
    // End the drawing on the target; false, with nothing changed, when it is refused. The drawing
    // stays held until `finish`.
    bool connect(AbstractPin* pin);
    bool connect(HorWire* h);
    bool connect(VerWire* v);
    bool connect(HorWire* h, VerWire* v);
    // The junction that joins the end of the drawing to the segment before it; false while
    // nothing is drawn.
    bool isWiringJunction(HorWire* h, VerWire* v) const;

    // Ends the drawing and pushes it. The holder is empty before the push, also when the push
    // throws.
    void finish();
    // Abandons a held drawing: the diagram is as before it. Nothing happens when none is held.
    void cancel();

private:
    // What a start ends first: a held drag, then a held drawing.
    void endHeldEdits();

    MoveState* moveState = nullptr;
    Cells::ValueCell<WiringCommand*> command;
};
