/*
 * Merges overlapping wires, removes loose ends and gives length to labelled points. Merging comes
 * first and repeats until a pass changes nothing; the tidying passes then work on its result. Each
 * change is a command pushed on the undo stack, and later steps read the wires as the earlier
 * commands left them. The two wire sets record which of the given wires are still in play, so a
 * wire that is merged away or removed leaves its set along with the push.
 */
#include "lgcykfd/model/commands/SubnetRepairer.h"

#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/UndoableCommand.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/commands/CommandAddWireEnd.h"
#include "lgcykfd/model/commands/CommandMergeTwoWires.h"
#include "lgcykfd/model/commands/CommandRemoveWire.h"
#include "lgcykfd/model/commands/CommandRemoveWireLabel.h"
#include "lgcykfd/model/commands/GridRounding.h"
#include "lgcykfd/model/commands/SubnetQueries.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>

namespace LegacyKfd {

namespace {

// A wire end or label this close to a point is too close to carry anything.
constexpr int nearDistance = 12;

// Gathers the wires once each, in the order met.
template <class Wire>
void appendOnce(std::vector<Wire*>& wires, Wire* wire)
{
    if (std::find(wires.begin(), wires.end(), wire) == wires.end())
        wires.push_back(wire);
}

} // namespace

// Both lists are complete before the repair changes anything.
void repairSubnet(UndoStack* stack, HorWire* wire)
{
    SubnetRepairer::repair(stack, subnetHorWires(wire), subnetVerWires(wire));
}

void repairSubnet(UndoStack* stack, VerWire* wire)
{
    SubnetRepairer::repair(stack, subnetHorWires(wire), subnetVerWires(wire));
}

// The hash set answers membership and the vector keeps the order of insertion. Both must hold the
// same wires, each once.
template <class Wire>
void SubnetRepairer::WireSet<Wire>::insert(Wire* wire)
{
    if (_members.contains(wire))
        return;
    _members.insert(wire);
    _order.push_back(wire);
}

template <class Wire>
void SubnetRepairer::WireSet<Wire>::erase(Wire* wire)
{
    // Leaving here for an unknown wire ensures that the search below finds its target; erasing at
    // end() would be undefined.
    if (!_members.remove(wire))
        return;
    _order.erase(std::find(_order.begin(), _order.end(), wire));
}

SubnetRepairer::SubnetRepairer(UndoStack* stack, List<HorWire*> const& horWires, List<VerWire*> const& verWires)
    : _stack(stack)
{
    for (HorWire* wire : horWires)
        _horWires.insert(wire);
    for (VerWire* wire : verWires)
        _verWires.insert(wire);
}

void SubnetRepairer::repair(UndoStack* stack, List<HorWire*> const& horWires, List<VerWire*> const& verWires)
{
    SubnetRepairer repairer(stack, horWires, verWires);
    repairer.mergeOverlaps();
    repairer.tidyUp();
}

// A merge can make two other wires coincide, which the next pass finds.
void SubnetRepairer::mergeOverlaps()
{
    // Each merge takes one wire away, so the passes come to an end.
    bool merged = true;
    while (merged) {
        merged = false;
        // The call stands before the ||, so it runs for each wire even after an earlier one has
        // merged.
        for (HorWire* wire : _horWires.items())
            merged = mergeDuplicates(wire) || merged;
        for (VerWire* wire : _verWires.items())
            merged = mergeDuplicates(wire) || merged;
    }
}

// Vertical wires joined to the same horizontal wire at the same x overlap. The first one met at an
// x is kept and later ones are folded into it: joints at x 13, 26, 13, 13 take two merges into the
// first wire.
bool SubnetRepairer::mergeDuplicates(HorWire* wire)
{
    bool merged = false;
    QHash<int, VerWire*> byX;
    QSet<VerWire*> met;
    for (VerWire* joined : wire->verWires()) {
        // A wire listed twice is no overlap of itself, and one merged away is merged once.
        if (met.contains(joined))
            continue;
        met.insert(joined);
        int const x = joined->x();
        if (VerWire* const kept = byX.value(x, nullptr)) {
            // The kept wire's joints are read afresh for each merge, because an earlier merge into
            // the same wire may have lengthened the list.
            _stack->push(new CommandMergeTwoWires<VerWire>(kept, joined, kept->horWires()));
            _verWires.erase(joined);
            merged = true;
        } else {
            byX.insert(x, joined);
        }
    }
    return merged;
}

// The mirror case: horizontal wires that meet this vertical wire at the same y.
bool SubnetRepairer::mergeDuplicates(VerWire* wire)
{
    bool merged = false;
    QHash<int, HorWire*> byY;
    QSet<HorWire*> met;
    for (HorWire* joined : wire->horWires()) {
        if (met.contains(joined))
            continue;
        met.insert(joined);
        int const y = joined->y();
        if (HorWire* const kept = byY.value(y, nullptr)) {
            _stack->push(new CommandMergeTwoWires<HorWire>(kept, joined, kept->verWires()));
            _horWires.erase(joined);
            merged = true;
        } else {
            byY.insert(y, joined);
        }
    }
    return merged;
}

// Loose wires go first, so the label passes do not stretch points that are about to vanish.
void SubnetRepairer::tidyUp()
{
    for (HorWire* wire : _horWires.items())
        removeLooseWires(wire);
    for (VerWire* wire : _verWires.items())
        removeLooseWires(wire);
    // Taking a lone-pin point away ends this repair.
    if (removeLonePinPoint())
        return;
    for (HorWire* wire : _horWires.items())
        fixLabelledPoint(wire);
    for (VerWire* wire : _verWires.items())
        fixLabelledPoint(wire);
}

// Tries three cases in turn. A wire with no joint and fewer than two pins goes, unless it is a
// named point; a stub whose vertical wire joins nothing else goes together with that wire;
// otherwise the wire stays and loses its loose vertical stubs.
void SubnetRepairer::removeLooseWires(HorWire* wire)
{
    List<VerWire*> const joined = wire->verWires();
    int const pinCount = wire->pinXs().size();
    if (joined.isEmpty() && pinCount < 2) {
        // One pin under a label is a named point and stays.
        if (!(pinCount == 1 && !wire->labels().isEmpty()))
            removeWire(wire);
        return;
    }
    // Reading joined.first() needs a joint, so this test counts on isStub being false for a wire
    // without one.
    if (wire->isStub() && joined.first()->hasSingleHorWire()) {
        VerWire* const stub = joined.first();
        removeWire(wire);
        removeWire(stub);
        return;
    }
    // A stub is gathered once even if it is listed twice, because two remove commands for one wire
    // would both own it and both delete it.
    std::vector<VerWire*> loose;
    for (VerWire* stub : joined) {
        // A stub at the left or right end holds the wire's extent and is kept. The others are
        // removed after this loop, so each is judged against the unchanged wire.
        if (stub->hasSingleHorWire() && stub->labels().isEmpty() && !wire->isLeftEndAt(stub)
            && !wire->isRightEndAt(stub))
            appendOnce(loose, stub);
    }
    for (VerWire* stub : loose)
        removeWire(stub);
}

void SubnetRepairer::removeLooseWires(VerWire* wire)
{
    List<HorWire*> const joined = wire->horWires();
    // Without a joint a vertical wire goes at once, and its labels go with it; there is no
    // exception for a named point here.
    if (joined.isEmpty()) {
        removeWire(wire);
        return;
    }
    if (joined.size() == 1 && joined.first()->isStub()) {
        HorWire* const stub = joined.first();
        removeWire(wire);
        removeWire(stub);
        return;
    }
    std::vector<HorWire*> loose;
    for (HorWire* stub : joined) {
        // Stubs at the top or bottom end define how far the wire reaches, so they stay, as do
        // labelled ones.
        if (stub->isStub() && stub->labels().isEmpty() && !wire->isTopEnd(stub) && !wire->isBottomEnd(stub))
            appendOnce(loose, stub);
    }
    for (HorWire* stub : loose)
        removeWire(stub);
}

// A zero-length wire with one source or one sink, ending in a vertical stub that joins nothing
// else, leads nowhere.
bool SubnetRepairer::removeLonePinPoint()
{
    for (HorWire* wire : _horWires.items()) {
        if (!wire->hasSingleVerWire() || !wire->hasSingleSourceXorSink() || wire->x2() != wire->x1()
            || !wire->labels().isEmpty())
            continue;
        VerWire* const stub = wire->verWires().first();
        if (!stub->hasSingleHorWire() || !stub->labels().isEmpty())
            continue;
        removeWire(wire);
        removeWire(stub);
        // Stops at the first find, since the set being walked has just changed.
        return true;
    }
    return false;
}

// Acts on wires without length. The first label in list order stays, the others are removed, and
// the wire is stretched to lie under the one that is left.
void SubnetRepairer::fixLabelledPoint(HorWire* wire)
{
    if (wire->x2() - wire->x1() > 0)
        return;
    List<HorWireLabel*> const labels = wire->labels();
    if (labels.isEmpty())
        return;
    // The local list is a copy, so taking labels off the wire does not disturb the iterators. The
    // check above makes std::next valid.
    for (auto it = std::next(labels.begin()); it != labels.end(); ++it)
        _stack->push(new CommandRemoveWireLabel<HorWireLabel>(*it));
    stretchUnderLabel(wire);
}

void SubnetRepairer::fixLabelledPoint(VerWire* wire)
{
    if (wire->y2() - wire->y1() > 0)
        return;
    List<VerWireLabel*> const labels = wire->labels();
    if (labels.isEmpty())
        return;
    for (auto it = std::next(labels.begin()); it != labels.end(); ++it)
        _stack->push(new CommandRemoveWireLabel<VerWireLabel>(*it));
    stretchUnderLabel(wire);
}

// The label goes to the side of the point where its centre lies, and the wire grows under it.
void SubnetRepairer::stretchUnderLabel(HorWire* wire)
{
    // fixLabelledPoint has made sure that there is a label and that the wire has no length, so x1
    // is the point itself.
    HorWireLabel* const label = wire->labels().first();
    int const x = wire->x1();
    int const width = label->width();
    int labelX = 0;
    int end = 0;
    // With x = 39 and width 20, 19 rounds down to 13, and both label and wire end go there. With x
    // = 30 and width 3 the label goes to 26, which is 4 away, so the wire end moves one step
    // further to 13.
    if (label->centerX() < x) {
        labelX = roundDownToStep(x - width, gridStep);
        end = x - labelX > nearDistance ? labelX : labelX - gridStep;
    } else {
        // The label starts at the first grid position not left of the point: x = 30 and width 20
        // give labelX 39, and 59 rounds up to a right end of 65.
        labelX = roundUpToStep(x, gridStep);
        int const right = roundUpToStep(labelX + width, gridStep);
        end = right - x > nearDistance ? right : right + gridStep;
    }
    moveLabelToPos(label, labelX, wire->y());
    fixWireEnd(wire, end);
}

// A vertical label's y is its lower end; its text runs upwards.
void SubnetRepairer::stretchUnderLabel(VerWire* wire)
{
    VerWireLabel* const label = wire->labels().first();
    int const y = wire->y1();
    int const width = label->width();
    int labelY = 0;
    int end = 0;
    // Below the point, y = 30 and width 3 give labelY 39; 9 is too near, so the wire reaches 52.
    // Above it, y = 30 and width 20 give labelY 26 and a top of 0, where the wire ends.
    if (label->centerY() > y) {
        labelY = roundUpToStep(y + width, gridStep);
        end = labelY - y > nearDistance ? labelY : labelY + gridStep;
    } else {
        labelY = roundDownToStep(y, gridStep);
        int const top = roundDownToStep(labelY - width, gridStep);
        end = y - top > nearDistance ? top : top - gridStep;
    }
    moveLabelToPos(label, wire->x(), labelY);
    fixWireEnd(wire, end);
}

// Moves the first unlabelled vertical stub that joins this wire alone, or adds a new end if there
// is none. A stub already at x needs no command, but the method still returns there, so no second
// end is added.
void SubnetRepairer::fixWireEnd(HorWire* wire, int x)
{
    for (VerWire* stub : wire->verWires()) {
        if (!stub->hasSingleHorWire() || !stub->labels().isEmpty())
            continue;
        int const old = stub->x();
        if (old != x)
            _stack->push(new UndoableCommand([stub, x] { stub->setX(x); }, [stub, old] { stub->setX(old); }));
        return;
    }
    _stack->push(newCommandAddWireEnd(wire, x));
}

// The vertical counterpart looks for an unlabelled horizontal stub and shifts its y.
void SubnetRepairer::fixWireEnd(VerWire* wire, int y)
{
    for (HorWire* stub : wire->horWires()) {
        if (!stub->isStub() || !stub->labels().isEmpty())
            continue;
        int const old = stub->y();
        if (old != y)
            _stack->push(new UndoableCommand([stub, y] { stub->setY(y); }, [stub, old] { stub->setY(old); }));
        return;
    }
    _stack->push(newCommandAddWireEnd(wire, y));
}

// One swap serves undo and redo: each run exchanges the label's position with the stored one.
template <class Label>
void SubnetRepairer::moveLabelToPos(Label* label, int x, int y)
{
    // A label already in place gets no command, which keeps an empty step off the undo stack.
    if (label->x() == x && label->y() == y)
        return;
    // The pair is shared because the command receives two copies of the lambda and both must see
    // the same values. For a label at (5, 7) sent to (13, 26), the first run stores (5, 7); the
    // next puts that back and stores (13, 26) again.
    auto const stored = std::make_shared<std::pair<int, int>>(x, y);
    auto const swap = [label, stored] {
        std::pair<int, int> const current(label->x(), label->y());
        label->setPos(stored->first, stored->second);
        *stored = current;
    };
    _stack->push(new UndoableCommand(swap, swap));
}

void SubnetRepairer::removeWire(HorWire* wire)
{
    _stack->push(new CommandRemoveWire<HorWire>(wire));
    // Leaving the set keeps later passes from handling a wire that is out of the diagram.
    _horWires.erase(wire);
}

void SubnetRepairer::removeWire(VerWire* wire)
{
    _stack->push(new CommandRemoveWire<VerWire>(wire));
    _verWires.erase(wire);
}

} // namespace LegacyKfd
