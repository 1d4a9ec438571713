#include "MoveState.h"

#include "AbstractCommandMove.h"

#include "editor/GraphicsScene.h"

MoveState::MoveState()
    : command(nullptr)
{
}

MoveState::~MoveState()
{
    cancel();
}

void MoveState::start(std::unique_ptr<AbstractCommandMove> newCommand)
{
    if (isActive())
        finish();
    command.set(newCommand.release());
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
    command.set(nullptr);
    return held;
}

void MoveState::finish()
{
    std::unique_ptr<AbstractCommandMove> held = take();
    if (!held->hasChanged())
        return;
    GraphicsScene* scene = held->scene();
    if (scene)
        scene->pushCommand(std::move(held));
}

void MoveState::cancel()
{
    take();
}
