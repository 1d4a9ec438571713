#include "lgcykfd/model/commands/WiringCommand.h"

#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/EditorNetData.h"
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

} // namespace

WiringCommand::AbstractWire::~AbstractWire() = default;

WiringCommand::WiringCommand(HorWire* horWire, VerWire* verWire)
    : _composite(horWire->composite())
{
    if (horWire->isStub()) {
        // The free end of the vertical wire: the drawing goes on along it, then turns.
        savePos(horWire);
        connect(horWire, newVerWireEnd());
    } else if (verWire->hasSingleHorWire()) {
        // The free end of the horizontal wire.
        savePos(verWire);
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

void WiringCommand::connect(HorWire* horWire, VerWire* verWire)
{
    pushOwned(_stack, std::make_unique<UndoableCommand>([horWire, verWire] { verWire->connectWire(horWire); },
                          [horWire, verWire] { verWire->disconnectWire(horWire); }));
}

// The one existing wire a move can shift is saved first: each run of the command exchanges its
// coordinate with the stored one.
void WiringCommand::savePos(HorWire* wire)
{
    auto const stored = std::make_shared<int>(wire->y());
    auto const swap = [wire, stored] {
        int const current = wire->y();
        wire->setY(*stored);
        *stored = current;
    };
    pushOwned(_stack, std::make_unique<UndoableCommand>(swap, swap));
}

void WiringCommand::savePos(VerWire* wire)
{
    auto const stored = std::make_shared<int>(wire->x());
    auto const swap = [wire, stored] {
        int const current = wire->x();
        wire->setX(*stored);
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

bool WiringCommand::connectTo(HorWire* wire)
{
    if (end()->inSubnet(wire))
        return false;
    renameNet(wire);
    end()->horWire()->setY(wire->y());
    connect(wire, end()->verWire());
    return true;
}

// Two nets become one: the labels of the target's net take the drawn wire's name, when it has one.
void WiringCommand::renameNet(HorWire* target)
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

} // namespace LegacyKfd
