/*
 * Holds one drag command as a raw pointer in a cell and owns it by hand. A start ends the held
 * edits before it stores the new command, moveTo feeds the pointer to that command, and finish or
 * cancel takes it out again through take. Finish passes a changed drag on to its scene's history.
 */
#include "MoveState.h"

#include "AbstractCommandMove.h"
#include "CommandMove.h"
#include "CommandMoveCommentCorner.h"
#include "WiringState.h"

#include "editor/GraphicsScene.h"

MoveState::MoveState()
    : command(nullptr)
{
}

MoveState::~MoveState()
{
    cancel();
}

void MoveState::setWiringState(WiringState* wiring)
{
    wiringState = wiring;
}

void MoveState::endHeldEdits()
{
    if (wiringState)
        wiringState->cancel();
    if (isActive())
        finish();
}

void MoveState::start(std::unique_ptr<AbstractCommandMove> newCommand)
{
    endHeldEdits();
    // The cell does not delete what it held, so it must be empty by now; endHeldEdits has seen to
    // that.
    command.set(newCommand.release());
}

template <class Target>
void MoveState::startMoveOf(int x, int y, Target target)
{
    // The held edits end before the new drag records the positions it starts from.
    endHeldEdits();
    command.set(new CommandMove(x, y, target));
}

void MoveState::start(GraphicsScene* scene, int x, int y)
{
    startMoveOf(x, y, scene);
}

void MoveState::start(int x, int y, HorWire* wire)
{
    startMoveOf(x, y, wire);
}

void MoveState::start(int x, int y, VerWire* wire)
{
    startMoveOf(x, y, wire);
}

void MoveState::start(int x, int y, WireLabel* label)
{
    startMoveOf(x, y, label);
}

void MoveState::start(int x, int y, AbstractCompositePin* pin)
{
    startMoveOf(x, y, pin);
}

void MoveState::startCornerMove(int, int, CommentLabel* label)
{
    start(std::make_unique<CommandMoveCommentCorner>(label));
}

bool MoveState::isActive() const
{
    return command.get() != nullptr;
}

QCursor MoveState::cursor() const
{
    return command.get()->cursor();
}

void MoveState::moveTo(int x, int y)
{
    command.get()->moveTo(x, y);
}

std::unique_ptr<AbstractCommandMove> MoveState::take()
{
    std::unique_ptr<AbstractCommandMove> held(command.get());
    // Emptied before the caller pushes or deletes the command, so the cell never holds a pointer
    // to a deleted one.
    command.set(nullptr);
    return held;
}

void MoveState::finish()
{
    std::unique_ptr<AbstractCommandMove> held = take();
    if (!held || !held->hasChanged())
        return;
    GraphicsScene* scene = held->scene();
    if (scene)
        scene->pushCommand(std::move(held));
}

void MoveState::cancel()
{
    // The returned pointer is dropped at once, which deletes the command.
    take();
}
