#include "WiringState.h"

#include "WiringCommand.h"

WiringState::WiringState()
    : command(nullptr)
{
}

WiringState::~WiringState()
{
    // A wiring command still drawing cancels itself when it is deleted.
    delete command.get();
}

void WiringState::start(std::unique_ptr<WiringCommand> newCommand)
{
    command.set(newCommand.release());
}

bool WiringState::isActive() const
{
    return command.get() != nullptr;
}

void WiringState::finish()
{
    std::unique_ptr<WiringCommand> held(command.get());
    command.set(nullptr);
    WiringCommand::pushToScene(std::move(held));
}

void WiringState::cancel()
{
    WiringCommand* held = command.get();
    if (!held)
        return;
    // The drawn segments are in the scene from the first press on; a redo followed by an undo
    // takes them out again and restores what the drawing changed.
    held->redo();
    held->undo();
    delete held;
    command.set(nullptr);
}
