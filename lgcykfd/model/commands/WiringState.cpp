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

void WiringState::start(HorWire* horWire, VerWire* verWire)
{
    _command.set(new WiringCommand(horWire, verWire));
}

void WiringState::moveTo(int x, int y)
{
    _command.get()->moveTo(x, y);
}

bool WiringState::connect(HorWire* wire)
{
    return _command.get()->connectTo(wire);
}

void WiringState::finish()
{
    std::unique_ptr<WiringCommand> command(_command.get());
    _command.set(nullptr);
    // A command whose first run fails is not kept by the stack and goes here.
    _diagram->undoContext()->push(command.get());
    command.release();
}

} // namespace LegacyKfd
