#include "lgcykfd/model/commands/WiringCommand.h"

#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/UndoableCommand.h"
#include "lgcykfd/model/commands/DrawnWireEnd.h"
#include "lgcykfd/model/commands/GridRounding.h"
#include "lgcykfd/model/commands/SubnetRepairer.h"
#include "lgcykfd/model/commands/WireLabelRenamingCommand.h"

#include <memory>

namespace LegacyKfd {

namespace {

void pushOwned(UndoStack& stack, std::unique_ptr<AbstractUndoableCommand> command)
{
    stack.push(command.get());
    command.release();
}

// The sheet of an element pin is its element's, a terminal's its own.
template <class Pin>
Composite* pinComposite(ElementPin<Pin>* pin)
{
    return pin->element()->composite();
}

template <class Terminal>
Composite* pinComposite(AddressTerminal<Terminal>* terminal)
{
    return terminal->composite();
}

Composite* pinComposite(Constant* constant)
{
    return constant->composite();
}

template <class Pin>
void attach(HorWire* wire, Pin* pin)
{
    pin->connect(wire);
}

template <class Pin>
void detach(HorWire* wire, Pin* pin)
{
    pin->disconnect(wire);
}

void attach(HorWire* wire, VerWire* joined)
{
    joined->connectWire(wire);
}

void detach(HorWire* wire, VerWire* joined)
{
    joined->disconnectWire(wire);
}

} // namespace

WiringCommand::AbstractWire::~AbstractWire() = default;

template <class Pin>
WiringCommand::WiringCommand(Pin* pin)
    : _composite(pinComposite(pin))
{
    startFromPin(pin);
}

// Three pieces of length zero on the pin point: a horizontal one holding the pin, a vertical one
// and the horizontal end. A move then draws from the pin along the first to the point's column,
// and down or up the second to the point's row.
template <class Pin>
void WiringCommand::startFromPin(Pin* pin)
{
    connect(newHorWireEnd(), pin);
    addCorner();
    moveTo(pin->x(), pin->y());
    addCorner();
    moveTo(pin->x(), pin->y());
}

WiringCommand::WiringCommand(HorWire* horWire, VerWire* verWire)
    : _composite(horWire->composite())
{
    if (horWire->isStub()) {
        // The free end of the vertical wire: the drawing goes on along it, then turns.
        savePos(horWire, &HorWire::y, &HorWire::setY);
        connect(horWire, newVerWireEnd());
    } else if (verWire->hasSingleHorWire()) {
        // The free end of the horizontal wire.
        savePos(verWire, &VerWire::x, &VerWire::setX);
        connect(newHorWireEnd(), verWire);
    } else {
        connect(horWire, newVerWireEnd());
        addCorner();
    }
    moveTo(verWire->x(), horWire->y());
}

WiringCommand::~WiringCommand()
{
    if (end()) {
        redo();
        undo();
    }
}

HorWire* WiringCommand::newHorWireEnd()
{
    auto* const end = new WireT<HorWire>(&_stack, _composite, nullptr);
    _end.set(end);
    return end->piece();
}

VerWire* WiringCommand::newVerWireEnd()
{
    auto* const end = new WireT<VerWire>(&_stack, _composite, nullptr);
    _end.set(end);
    return end->piece();
}

template <class T>
void WiringCommand::connect(HorWire* horWire, T* item)
{
    pushOwned(_stack, std::make_unique<UndoableCommand>([horWire, item] { attach(horWire, item); },
                          [horWire, item] { detach(horWire, item); }));
}

// The one existing wire a move can shift is saved first: each run of the command exchanges its
// coordinate with the stored one.
template <class Wire>
void WiringCommand::savePos(Wire* wire, int (Wire::*coordinate)() const, void (Wire::*setCoordinate)(int))
{
    auto const stored = std::make_shared<int>((wire->*coordinate)());
    auto const swap = [wire, stored, coordinate, setCoordinate] {
        int const current = (wire->*coordinate)();
        (wire->*setCoordinate)(*stored);
        *stored = current;
    };
    pushOwned(_stack, std::make_unique<UndoableCommand>(swap, swap));
}

void WiringCommand::moveTo(int x, int y)
{
    end()->moveTo(snapToGrid(x), snapToGrid(y));
}

void WiringCommand::addCorner()
{
    AbstractWire* const corner = end()->addCorner(&_stack);
    _end.set(corner);
}

template <class Pin>
bool WiringCommand::canConnectTo(Pin* pin) const
{
    return pin->wire() == nullptr;
}

bool WiringCommand::canConnectTo(HorWire* wire) const
{
    return !end()->inSubnet(wire);
}

bool WiringCommand::canConnectTo(VerWire* wire) const
{
    return !end()->inSubnet(wire);
}

bool WiringCommand::canConnectTo(HorWire* horWire, VerWire*) const
{
    return canConnectTo(horWire);
}

// The pin goes on the horizontal piece at the corner: the end itself, or the piece a vertical end
// turned from, which the move lays onto the pin's row.
template <class Pin>
bool WiringCommand::connectTo(Pin* pin)
{
    if (!canConnectTo(pin))
        return false;
    moveTo(pin->x(), pin->y());
    connect(end()->horWire(), pin);
    return true;
}

// The last horizontal piece takes the target's row and the last vertical piece joins it; the
// target grows to that piece when it lies beyond the target's ends.
bool WiringCommand::connectTo(HorWire* wire)
{
    if (!canConnectTo(wire))
        return false;
    renameNet(wire);
    end()->horWire()->setY(wire->y());
    connect(wire, end()->verWire());
    return true;
}

bool WiringCommand::connectTo(VerWire* wire)
{
    if (!canConnectTo(wire))
        return false;
    renameNet(wire);
    end()->verWire()->setX(wire->x());
    connect(end()->horWire(), wire);
    return true;
}

bool WiringCommand::connectTo(HorWire* horWire, VerWire* verWire)
{
    if (!canConnectTo(horWire, verWire))
        return false;
    renameNet(horWire);
    moveTo(verWire->x(), horWire->y());
    connect(end()->horWire(), verWire);
    return true;
}

bool WiringCommand::isWiringJunction(HorWire* horWire, VerWire* verWire) const
{
    AbstractWire* const current = end();
    return current && current->horWire() == horWire && current->verWire() == verWire;
}

// Two nets become one: the labels of the target's net take the drawn wire's name, when it has one.
template <class Wire>
void WiringCommand::renameNet(Wire* target)
{
    QString const name = end()->netName();
    if (!name.isEmpty()) {
        EditorNetData const* const nets = target->composite()->diagram()->editorNetData();
        List<HorWireLabel*> const horLabels = nets->horWireLabels(target);
        List<VerWireLabel*> const verLabels = nets->verWireLabels(target);
        if (!horLabels.isEmpty() || !verLabels.isEmpty())
            pushOwned(_stack, std::make_unique<WireLabelRenamingCommand>(horLabels, verLabels, name));
    }
    setSubnetSelected(target, true);
}

void WiringCommand::finalize()
{
    AbstractWire* current = end();
    if (HorWire* const horWire = current->horWire())
        repairSubnet(&_stack, horWire);
    else
        repairSubnet(&_stack, current->verWire());
    _end.set(nullptr);
    while (current) {
        AbstractWire* const previous = current->previous();
        delete current;
        current = previous;
    }
}

void WiringCommand::redo()
{
    if (end()) {
        finalize();
        return;
    }
    while (_stack.canRedo())
        _stack.redo();
    _composite->clearSelection();
}

void WiringCommand::undo()
{
    while (_stack.canUndo())
        _stack.undo();
    _composite->clearSelection();
}

template WiringCommand::WiringCommand(ElementIn*);
template WiringCommand::WiringCommand(ElementOut*);
template WiringCommand::WiringCommand(Constant*);
template WiringCommand::WiringCommand(InputAddress*);
template WiringCommand::WiringCommand(OutputAddress*);
template bool WiringCommand::canConnectTo(ElementIn*) const;
template bool WiringCommand::canConnectTo(ElementOut*) const;
template bool WiringCommand::canConnectTo(Constant*) const;
template bool WiringCommand::canConnectTo(InputAddress*) const;
template bool WiringCommand::canConnectTo(OutputAddress*) const;
template bool WiringCommand::connectTo(ElementIn*);
template bool WiringCommand::connectTo(ElementOut*);
template bool WiringCommand::connectTo(Constant*);
template bool WiringCommand::connectTo(InputAddress*);
template bool WiringCommand::connectTo(OutputAddress*);

} // namespace LegacyKfd
