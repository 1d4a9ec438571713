#include "lgcykfd/model/commands/WiringState.h"

#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/UndoContext.h"
#include "lgcykfd/model/commands/WiringCommand.h"

#include <memory>

namespace LegacyKfd {

WiringState::WiringState(Diagram* diagram)
    : _diagram(diagram)
{
}

WiringState::~WiringState()
{
    delete _command.get();
}

void WiringState::moveTo(int x, int y)
{
    _command.get()->moveTo(x, y);
}

void WiringState::addCorner()
{
    _command.get()->addCorner();
}

bool WiringState::isWiringJunction(HorWire* horWire, VerWire* verWire) const
{
    WiringCommand const* const command = _command.get();
    return command && command->isWiringJunction(horWire, verWire);
}

void WiringState::finish()
{
    std::unique_ptr<WiringCommand> command(_command.get());
    _command.set(nullptr);
    // A command whose first run fails is not kept by the stack and goes here.
    _diagram->undoContext()->push(command.get());
    command.release();
}

// The first run finishes the drawing with its repair, so that the undo then takes back every
// change, the repair's too.
void WiringState::cancel()
{
    WiringCommand* const command = _command.get();
    command->redo();
    command->undo();
    delete command;
    _command.set(nullptr);
}

} // namespace LegacyKfd
