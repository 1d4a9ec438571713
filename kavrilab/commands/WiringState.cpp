#include "WiringState.h"

#include "MoveState.h"
#include "WiringCommand.h"

#include <memory>

WiringState::WiringState()
    : command(nullptr)
{
}

WiringState::~WiringState()
{
    // A wiring command still drawing cancels itself when it is deleted.
    delete command.get();
}

void WiringState::setMoveState(MoveState* move)
{
    moveState = move;
}

void WiringState::endHeldEdits()
{
    // A drag or a drawing still held would be lost half-applied.
    if (moveState && moveState->isActive())
        moveState->finish();
    cancel();
}

void WiringState::start(AbstractPin* pin)
{
    endHeldEdits();
    command.set(new WiringCommand(pin));
}

void WiringState::start(HorWire* h, VerWire* v)
{
    endHeldEdits();
    command.set(new WiringCommand(h, v));
}

bool WiringState::isActive() const
{
    return command.get() != nullptr;
}

void WiringState::moveTo(int x, int y)
{
    command.get()->moveEnd(x, y);
}

void WiringState::addCorner()
{
    command.get()->addCorner();
}

bool WiringState::canConnect(AbstractPin* pin) const
{
    // Asks no drawing, but reads the holder like every other operation.
    command.get();
    return WiringCommand::canConnectTo(pin);
}

bool WiringState::canConnect(AbstractWire* wire) const
{
    return command.get()->canConnectTo(wire);
}

bool WiringState::canConnect(HorWire* h, VerWire* v) const
{
    return command.get()->canConnectTo(h, v);
}

bool WiringState::connect(AbstractPin* pin)
{
    return command.get()->connectTo(pin);
}

bool WiringState::connect(HorWire* h)
{
    return command.get()->connectTo(h);
}

bool WiringState::connect(VerWire* v)
{
    return command.get()->connectTo(v);
}

bool WiringState::connect(HorWire* h, VerWire* v)
{
    return command.get()->connectTo(h, v);
}

bool WiringState::isWiringJunction(HorWire* h, VerWire* v) const
{
    WiringCommand* drawing = command.get();
    return drawing && drawing->isWiringJunction(h, v);
}

void WiringState::finish()
{
    std::unique_ptr<WiringCommand> drawing(command.get());
    command.set(nullptr);
    WiringCommand::pushToScene(std::move(drawing));
}

void WiringState::cancel()
{
    WiringCommand* drawing = command.get();
    if (!drawing)
        return;
    // The drawn segments are in the scene from the first press on; a redo followed by an undo
    // takes them out again and restores what the drawing changed.
    drawing->redo();
    drawing->undo();
    delete drawing;
    command.set(nullptr);
}
