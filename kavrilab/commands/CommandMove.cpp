#include "CommandMove.h"

#include "PinDetachingSubcommand.h"

#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"
#include "items/WireLabel.h"

#include <QSet>

#include <utility>

namespace {

using Item = CommandMove::Item;

void offsetBoth(Item const& item, int dx, int dy)
{
    item.component->setPosition(item.x + dx, item.y + dy);
}

void verticalOnly(Item const& item, int, int dy)
{
    item.component->setPosition(item.component->positionX(), item.y + dy);
}

void horizontalOnly(Item const& item, int dx, int)
{
    item.component->setPosition(item.x + dx, item.component->positionY());
}

CommandMove::FollowerMove followPin(AbstractPin* pin)
{
    return [pin](Item const& item) { item.component->setPosition(pin->pinX(), pin->pinY()); };
}

// A label keeps its height above or below the wire it sits on.
CommandMove::FollowerMove followWire(HorWire* wire, int offset)
{
    return [wire, offset](Item const& item) {
        item.component->setPosition(item.component->positionX(), wire->coordinate() + offset);
    };
}

CommandMove::InitData selectionData(GraphicsScene* scene)
{
    CommandMove::InitData data;
    for (AbstractComponent* c : scene->components()) {
        if (c->selectionState())
            data.moved.append(c);
    }
    data.horizontalWires = scene->selectedHorWires();
    data.repairWires = scene->selectedWires();
    for (AbstractComponentWithPins* c : scene->selectedComponentsWithPins())
        data.movedPins += c->pins();
    return data;
}

template <class Wire>
CommandMove::InitData wireData(Wire* wire, CommandMove::RigidMove move)
{
    CommandMove::InitData data;
    data.moved.append(wire);
    for (auto* label : wire->labels())
        data.moved.append(label);
    data.repairWires.append(wire);
    data.moveFunction = std::move(move);
    return data;
}

CommandMove::InitData horWireData(HorWire* wire)
{
    CommandMove::InitData data = wireData(wire, verticalOnly);
    data.horizontalWires.append(wire);
    return data;
}

CommandMove::InitData labelData(WireLabel* label)
{
    CommandMove::InitData data;
    data.moved.append(label);
    return data;
}

} // namespace

void CommandMove::Subcommand::redo()
{
    swap();
}

void CommandMove::Subcommand::undo()
{
    swap();
}

void CommandMove::Subcommand::swap()
{
    for (Item& item : items) {
        int const x = item.component->positionX();
        int const y = item.component->positionY();
        item.component->setPosition(item.x, item.y);
        item.x = x;
        item.y = y;
    }
}

CommandMove::CommandMove(int x, int y, GraphicsScene* scene)
    : CommandMove(x, y, selectionData(scene))
{
}

CommandMove::CommandMove(int x, int y, HorWire* wire)
    : CommandMove(x, y, horWireData(wire))
{
}

CommandMove::CommandMove(int x, int y, VerWire* wire)
    : CommandMove(x, y, wireData(wire, horizontalOnly))
{
}

CommandMove::CommandMove(int x, int y, WireLabel* label)
    : CommandMove(x, y, labelData(label))
{
}

CommandMove::CommandMove(int x, int y, InitData&& data)
    : drag(std::make_unique<DragState>())
{
    drag->startX = x;
    drag->startY = y;
    try {
        init(commands, data);
        subcommand = data.subcommand.get();
        drag->affectedWires = std::move(data.affectedWires);
        drag->rigidFunctions = std::move(data.rigidFunctions);
        drag->followerFunctions = std::move(data.followerFunctions);
        rigidCount = data.rigidCount;
        // Sets every component to the position just recorded: nothing moves yet.
        commands.add(std::move(data.subcommand));
    } catch (...) {
        // The pins cut off so far go back to their wires.
        commands.undo();
        throw;
    }
}

CommandMove::~CommandMove()
{
    if (drag)
        commands.undo();
}

void CommandMove::init(UndoCommands& commands, InitData& data)
{
    data.subcommand = std::make_unique<Subcommand>();
    RigidMove const move = data.moveFunction ? data.moveFunction : RigidMove(offsetBoth);
    QVector<Item>& items = data.subcommand->items;

    QSet<AbstractComponent*> moved;
    for (AbstractComponent* c : data.moved) {
        moved.insert(c);
        items.append(Item{c, c->positionX(), c->positionY()});
        data.rigidFunctions.push_back(move);
    }
    data.rigidCount = items.size();

    QVector<AbstractComponent*> followers;
    auto follow = [&](AbstractComponent* c, FollowerMove f) {
        followers.append(c);
        data.followerFunctions.push_back(std::move(f));
    };
    QSet<AbstractPin*> movedPins;
    for (AbstractPin* p : data.movedPins)
        movedPins.insert(p);

    // Pins that start to move here are not visited themselves.
    QVector<AbstractPin*> const pinsToVisit = data.movedPins;
    for (AbstractPin* p : pinsToVisit) {
        HorWire* w = p->wire();
        if (!w)
            continue;
        // A terminal joined straight to the pin goes with it, unless the pin is the driving
        // terminal itself: a terminal never pulls the block it drives.
        if (w->isZeroLengthPinLink() && !(p->isPinComponent() && p->isSource())) {
            for (AbstractPin* q : w->pins()) {
                if (!q->isPinComponent() || movedPins.contains(q))
                    continue;
                movedPins.insert(q);
                data.movedPins.append(q);
                follow(q->component(), followPin(p));
            }
        }
        if (moved.contains(w))
            continue;
        moved.insert(w);
        follow(w, followPin(p));
        for (HorWireLabel* label : w->labels()) {
            if (!moved.contains(label))
                follow(label, followWire(w, label->positionY() - w->coordinate()));
        }
        for (AbstractPin* r : w->pins()) {
            if (!movedPins.contains(r))
                detachPin(commands, r);
        }
    }

    // The joints back to the pins left behind move with the dragged wire, so the stubs stretch.
    for (HorWire* h : data.horizontalWires) {
        for (AbstractPin* r : h->pins()) {
            if (movedPins.contains(r))
                continue;
            VerWire* joint = detachPin(commands, r).second;
            items.append(Item{joint, joint->positionX(), joint->positionY()});
            data.rigidFunctions.push_back(move);
        }
    }

    QSet<AbstractWire*> affected;
    auto affect = [&](AbstractWire* w) {
        if (w && !affected.contains(w)) {
            affected.insert(w);
            data.affectedWires.append(w);
        }
    };
    for (AbstractPin* p : data.movedPins)
        affect(p->wire());
    for (AbstractWire* w : data.repairWires)
        affect(w);

    for (AbstractComponent* f : followers)
        items.append(Item{f, f->positionX(), f->positionY()});
}

void CommandMove::redo()
{
    if (!drag) {
        commands.redo();
        return;
    }
    repairAffectedWires();
    drag.reset();
}

void CommandMove::undo()
{
    commands.undo();
}

QVector<AbstractComponent*> CommandMove::components() const
{
    QVector<Item> const& items = subcommand->items;
    int const count = rigidCount < 0 ? items.size() : rigidCount;
    QVector<AbstractComponent*> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(items[i].component);
    return result;
}

void CommandMove::moveTo(int x, int y)
{
    int const dx = snapToGrid(x - drag->startX);
    int const dy = snapToGrid(y - drag->startY);
    QVector<Item> const& items = subcommand->items;
    int const rigid = int(drag->rigidFunctions.size());
    // Rigid moves start from the recorded positions, so only the pointer's place counts, not its
    // path; followers read the live positions of their pins and wires, so they come after.
    for (int i = 0; i < rigid; ++i)
        drag->rigidFunctions[std::size_t(i)](items[i], dx, dy);
    for (std::size_t j = 0; j < drag->followerFunctions.size(); ++j)
        drag->followerFunctions[j](items[rigid + int(j)]);
}

bool CommandMove::hasChanged() const
{
    for (Item const& item : subcommand->items) {
        if (item.component->positionX() != item.x || item.component->positionY() != item.y)
            return true;
    }
    return false;
}

void CommandMove::repairAffectedWires()
{
    // Each group of joined wires once, through the first of its wires met.
    QSet<AbstractWire*> covered;
    for (AbstractWire* w : drag->affectedWires) {
        if (covered.contains(w))
            continue;
        for (AbstractWire* member : AbstractWire::collectNetWires(w))
            covered.insert(member);
        w->repairSubnet(commands);
    }
}
