/*
 * Performs a drag live and turns it into one undoable step. A constructor gathers the items; init
 * records their start positions, finds what must follow and cuts off pins left behind. Each moveTo
 * places everything anew from those starts, the first redo only repairs the touched wires, and
 * later undo and redo replay the command list. Items and move functions are matched by index,
 * rigid ones before followers, so both must be appended in the same order. PinCommand uses the
 * same recording for inserting or deleting side pins.
 */
#include "CommandMove.h"

#include "CommandDelete.h"
#include "CommandSwap.h"
#include "PinDetachingSubcommand.h"
#include "UndoableCommand.h"

#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractCompositePin.h"
#include "items/AbstractPin.h"
#include "items/AbstractPinHolder.h"
#include "items/Composite.h"
#include "items/CompositeSide.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/ItemRects.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"
#include "items/WireLabel.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using Item = CommandMove::Item;

void offsetBoth(Item const& item, int dx, int dy)
{
    item.component->setPosition(item.x + dx, item.y + dy);
}

// The x coordinate is passed back as it stands, so sideways pointer movement has no effect.
void verticalOnly(Item const& item, int, int dy)
{
    item.component->setPosition(item.component->positionX(), item.y + dy);
}

void horizontalOnly(Item const& item, int dx, int)
{
    item.component->setPosition(item.x + dx, item.component->positionY());
}

// Ignores the recorded position and reads the pin's live one, so the pin must have been moved
// before this runs.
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
    // Horizontal wires are listed separately because only they carry pins that could be left
    // behind.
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
    // Labels count as moved items of their own, so they get the same one-axis function as their
    // wire.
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
    // With no move function set, the label shifts in both directions; no pins or wires are listed,
    // so nothing follows it.
    CommandMove::InitData data;
    data.moved.append(label);
    return data;
}

// The pins of a side from place `from` on, as moved pins: their wires follow them.
CommandMove::InitData sidePinsData(CompositeSide* side, int from)
{
    CommandMove::InitData data;
    QVector<AbstractCompositePin*> const pins = side->compositePins();
    // A negative start counts as 0, and a start past the last pin gives an empty list, as when the
    // lowest pins are deleted.
    for (int i = std::max(from, 0); i < pins.size(); ++i)
        data.movedPins.append(pins[i]);
    return data;
}

// Moves the pin between its current place and the recorded one, keeping the other in the record.
void movePinTo(AbstractCompositePin* pin, int place)
{
    // The target place counts with the pin already taken out. Moving B from place 1 to 3 in A B C
    // D leaves A C D, and inserting at 3 gives A C D B.
    std::unique_ptr<AbstractPinHolder> holder = pin->side()->createHolder(1);
    holder->remove(pin->index());
    holder->insert(place);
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

// Leaves the old positions in the record, so the same exchange serves redo and undo, and running
// it twice restores both sides.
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

CommandMove::CommandMove(int x, int y, AbstractCompositePin* pin)
    : CommandMove(x, y, sidePinsData(pin->side(), 0),
                  std::make_unique<PinMove>(PinMove{pin, pin->index()}))
{
}

CommandMove::CommandMove(int x, int y, InitData&& data, std::unique_ptr<PinMove> pinDrag)
    : drag(std::make_unique<DragState>())
    , pinMove(std::move(pinDrag))
{
    drag->startX = x;
    drag->startY = y;
    try {
        if (pinMove) {
            // The flag is cleared when the drag state is destroyed: at the first redo, when the
            // drag is discarded, or when this constructor throws.
            pinMove->pin->setBeingMoved(true);
            drag->movingPin = pinMove->pin;
            // First, so that undo puts the pin back last, after every wire.
            PinMove* record = pinMove.get();
            // The record always holds the place the pin is not at. After a drag from place 1 to 3
            // it holds 1; undo moves the pin to 1 and stores 3, and redo reverses that. The raw
            // pointer stays valid because pinMove is declared before commands and so outlives it.
            commands.add(std::make_unique<CommandSwap>([record] {
                int const current = record->pin->index();
                if (current == record->index)
                    return;
                movePinTo(record->pin, record->index);
                record->index = current;
            }));
        }
        init(commands, data);
        // Kept as a plain pointer, since ownership passes to the command list below.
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
    // A drag state still present means redo never ran, so the live changes are taken back. After
    // the first redo it is gone and the diagram stays as it is.
    if (drag)
        commands.undo();
}

// Builds items in two blocks: first the rigid ones, including new joints, then the followers. Each
// block runs parallel to its function list, which is how DragState::follow finds the function for
// an item.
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
    // Taken before the joints are added, so that components() reports only what the user dragged.
    data.rigidCount = items.size();

    // Held back until the end, because joints found later still have to go into the rigid block.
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
                // Counting the terminal's pin as moved keeps the loop below from cutting it off
                // the wire it shares with the visited pin.
                movedPins.insert(q);
                data.movedPins.append(q);
                follow(q->component(), followPin(p));
            }
        }
        // A wire that is dragged itself, or already follows another pin, gets no second follower.
        // With two moved pins on one wire, the first one visited sets its place.
        if (moved.contains(w))
            continue;
        moved.insert(w);
        follow(w, followPin(p));
        for (HorWireLabel* label : w->labels()) {
            // The offset is fixed at the start of the drag. A label at 87 on a wire at 100 has
            // offset -13, so when the wire reaches 126 the label goes to 113.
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
            // Pins that move along with the wire, such as those of selected components, stay
            // joined to it.
            if (movedPins.contains(r))
                continue;
            VerWire* joint = detachPin(commands, r).second;
            // The joint gets the same move function as the dragged items, so a wire limited to
            // vertical movement has joints limited in the same way.
            items.append(Item{joint, joint->positionX(), joint->positionY()});
            data.rigidFunctions.push_back(move);
        }
    }

    // Gathered after all the cuts, so each moved pin contributes the wire it has now. The set only
    // filters duplicates; the list keeps the order in which wires were met, and pins without a
    // wire are skipped.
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

    // Follower j must end up at the number of rigid functions plus j, so nothing rigid may be
    // appended after this.
    for (AbstractComponent* f : followers)
        items.append(Item{f, f->positionX(), f->positionY()});
}

void CommandMove::redo()
{
    if (!drag) {
        commands.redo();
        return;
    }
    // The items already stand where the drag left them, so the first execution only adds the
    // repair steps to the recorded ones.
    drag->repairAffectedWires(commands);
    // Marks the command as executed: later calls replay the list, and the destructor no longer
    // undoes it.
    drag.reset();
}

void CommandMove::undo()
{
    commands.undo();
}

QVector<AbstractComponent*> CommandMove::components() const
{
    QVector<Item> const& items = subcommand->items;
    // A pin drag has no rigid items, so its count is 0 and the result is just the block added
    // below.
    int const count = rigidCount < 0 ? items.size() : rigidCount;
    QVector<AbstractComponent*> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(items[i].component);
    if (pinMove)
        result.append(pinMove->pin->composite());
    return result;
}

std::optional<QVector<QRectF>> CommandMove::reachedRects() const
{
    // Everything else the drag changed lies between those items and places they had before: the
    // stubs from the pins left behind to their joints, the stretched wires and what the repair of
    // the touched wire groups joined or split.
    QVector<QRectF> rects;
    rects.reserve(subcommand->items.size() + 1);
    for (Item const& item : subcommand->items)
        rects.append(boundingRectWithChildren(item.component));
    if (pinMove)
        rects.append(boundingRectWithChildren(pinMove->pin->composite()));
    return rects;
}

void CommandMove::moveTo(int x, int y)
{
    // The pin changes place first, because the followers then read the new heights of all pins on
    // the side. The drag state is needed here, so this may be called only before the first redo.
    if (pinMove)
        reorderPin(y);
    drag->follow(subcommand->items, snapToGrid(x - drag->startX), snapToGrid(y - drag->startY));
}

void CommandMove::reorderPin(int y)
{
    AbstractCompositePin* pin = pinMove->pin;
    int const steps = qRound((y - drag->startY) / 26.0);
    int const last = pin->side()->compositePinCount() - 1;
    // Counted from the starting place, not the current one. From place 2, a movement of 40 is 1.54
    // pitches, rounded to 2, which gives place 4; on a side of four pins that is limited to 3. The
    // inner maximum keeps the upper bound from falling below 0.
    int const place = std::clamp(pinMove->index + steps, 0, std::max(last, 0));
    if (pin->index() != place)
        movePinTo(pin, place);
}

QCursor CommandMove::cursor() const
{
    return pinMove ? QCursor(Qt::SizeVerCursor) : QCursor();
}

CommandMove::DragState::~DragState()
{
    if (movingPin)
        movingPin->setBeingMoved(false);
}

void CommandMove::DragState::follow(QVector<Item> const& items, int dx, int dy) const
{
    int const rigid = int(rigidFunctions.size());
    // Rigid moves start from the recorded positions, so only the pointer's place counts, not its
    // path; followers read the live positions of their pins and wires, so they come after.
    for (int i = 0; i < rigid; ++i)
        rigidFunctions[std::size_t(i)](items[i], dx, dy);
    for (std::size_t j = 0; j < followerFunctions.size(); ++j)
        followerFunctions[j](items[rigid + int(j)]);
}

bool CommandMove::hasChanged() const
{
    // Checked apart from the items, since reordering pins that have no wires leaves no item to
    // compare.
    if (pinMove && pinMove->pin->index() != pinMove->index)
        return true;
    // Compares with the recorded start, so a drag that returns to where it began counts as no
    // change.
    for (Item const& item : subcommand->items) {
        if (item.component->positionX() != item.x || item.component->positionY() != item.y)
            return true;
    }
    return false;
}

void CommandMove::DragState::repairAffectedWires(UndoCommands& commands) const
{
    QSet<AbstractWire*> covered;
    for (AbstractWire* w : affectedWires) {
        if (covered.contains(w))
            continue;
        // The whole group is marked before its repair, which may join or split its wires; later
        // wires of that group are then skipped.
        for (AbstractWire* member : AbstractWire::collectNetWires(w))
            covered.insert(member);
        w->repairSubnet(commands);
    }
}

// The insertion or deletion of side pins with the pins below following: the first redo records
// the followers, runs the change, moves the wires to their pins' new heights and repairs the
// touched groups; later redos and undos replay what it recorded.
class CommandMove::PinCommand : public AbstractSceneCommand {
public:
    PinCommand(CompositeSide* side, int index, std::unique_ptr<AbstractUndoableCommand> change)
        : side(side)
        , index(index)
        , pending(std::move(change))
    {
    }

    void redo() override
    {
        // The pending change moves into the command list on the first run, so an empty pointer
        // means everything is recorded.
        if (!pending) {
            commands.redo();
            return;
        }
        // The pins must be gathered before the change runs, while index still refers to the old
        // order.
        InitData data = sidePinsData(side, index);
        init(commands, data);
        DragState drag;
        drag.affectedWires = std::move(data.affectedWires);
        drag.rigidFunctions = std::move(data.rigidFunctions);
        drag.followerFunctions = std::move(data.followerFunctions);
        Subcommand* positions = data.subcommand.get();
        // Added ahead of the change, so undo first restores the pins and only then puts the wires
        // back at their recorded positions.
        commands.add(std::move(data.subcommand));
        commands.add(std::move(pending));
        // There are no rigid items here, so the zero offset is unused and only the followers move,
        // to the new heights of their pins.
        drag.follow(positions->items, 0, 0);
        drag.repairAffectedWires(commands);
    }

    void undo() override { commands.undo(); }

    QVector<AbstractComponent*> components() const override { return {side->composite()}; }

private:
    CompositeSide* const side;
    int const index;
    std::unique_ptr<AbstractUndoableCommand> pending;
    UndoCommands commands;
};

std::unique_ptr<AbstractSceneCommand> CommandMove::insertPin(CompositeSide* side, int index)
{
    return insertPins(side, index, 1);
}

std::unique_ptr<AbstractSceneCommand> CommandMove::insertPins(CompositeSide* side, int index, int count)
{
    // Both closures share ownership of one holder, so it lives as long as the change can be undone
    // or redone.
    std::shared_ptr<AbstractPinHolder> holder(side->createPins(count));
    auto change = std::make_unique<UndoableCommand>([holder, index] { holder->insert(index); },
                                                    [holder, index] { holder->remove(index); });
    return std::make_unique<PinCommand>(side, index, std::move(change));
}

std::unique_ptr<AbstractSceneCommand> createRemovePinCommand(CompositeSide* side, int index)
{
    return createRemovePinsCommand(side, index, 1);
}

std::unique_ptr<AbstractSceneCommand> createRemovePinsCommand(CompositeSide* side, int index, int count)
{
    auto change = std::make_unique<CommandDelete>(side, count, index);
    // Only pins below the removed run need their wires to follow. Removing two pins from place 1
    // of five records those at 3 and 4, which move up to 1 and 2.
    return std::make_unique<CommandMove::PinCommand>(side, index + count, std::move(change));
}
