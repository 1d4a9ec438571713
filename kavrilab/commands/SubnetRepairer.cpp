/*
 * Tidies the wires of a net after an edit and records every change as a command. The entry
 * functions gather the wires; run then merges partners that meet a wire at the same coordinate,
 * and after that removes stray wires and stubs and stretches labelled wires of no length. The
 * repairer works on its own copy of the wire sets, and every merge or removal must also take the
 * wire out of that copy, or a later step would handle a wire that has already left the net.
 */
#include "SubnetRepairer.h"

#include "CommandAddWireEnd.h"
#include "CommandMergeTwoWires.h"
#include "CommandRemoveWire.h"
#include "CommandRemoveWireLabel.h"
#include "CommandSwap.h"
#include "SubnetWires.h"
#include "UndoCommands.h"

#include "items/GridHelpers.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <map>

namespace {

int const grid = 13;

bool hasLabels(AbstractWire* wire)
{
    return !wire->labels().isEmpty();
}

bool isFreeEndStub(AbstractWire* wire)
{
    return wire->isDangling() && !hasLabels(wire);
}

int length(AbstractWire* wire)
{
    return wire->endCoordinate() - wire->startCoordinate();
}

QVector<VerWire*> partnersOf(HorWire* wire)
{
    return wire->verWires();
}

QVector<HorWire*> partnersOf(VerWire* wire)
{
    return wire->horWires();
}

bool formsEnd(HorWire* wire, VerWire* partner)
{
    return wire->isLeftEndWire(partner) || wire->isRightEndWire(partner);
}

bool formsEnd(VerWire* wire, HorWire* partner)
{
    return wire->isTopWire(partner) || wire->isBottomWire(partner);
}

// Every partner that meets the wire at a coordinate where an earlier partner already meets it is
// merged into that earlier one; a partner listed twice is never merged into itself.
template <class Partner, class Merge>
bool mergeCollinear(QVector<Partner*> const& partners, Merge merge)
{
    std::map<int, Partner*> firstAt;
    bool merged = false;
    for (Partner* partner : partners) {
        // An existing entry is left as it is, so of partners at 26, 39 and 26 the third is merged
        // into the first.
        auto const found = firstAt.emplace(partner->coordinate(), partner);
        if (found.second || found.first->second == partner)
            continue;
        merge(found.first->second, partner);
        merged = true;
    }
    return merged;
}

} // namespace

void repairSubnet(UndoCommands& commands, HorWire* wire)
{
    SubnetWires wires;
    wires.add(wire);
    SubnetRepairer::run(commands, wires);
}

void repairSubnet(UndoCommands& commands, VerWire* wire)
{
    SubnetWires wires;
    // Inserted by itself, so that a vertical wire without horizontal partners is still cleaned.
    wires.verWires.insert(wire);
    for (HorWire* h : wire->joinedHorWires())
        wires.add(h);
    SubnetRepairer::run(commands, wires);
}

void SubnetRepairer::run(UndoCommands& commands, SubnetWires& wires)
{
    SubnetRepairer repairer(commands, wires);
    repairer.mergePass();
    repairer.cleanPass();
}

SubnetRepairer::SubnetRepairer(UndoCommands& commands, SubnetWires const& wires)
    : commands(&commands)
    , horWires(wires.horWires)
    , verWires(wires.verWires)
{
}

void SubnetRepairer::mergePass()
{
    // Merging two vertical wires can leave the kept one with two horizontal partners at the same
    // y, so passes repeat until one merges nothing. Each merge takes a wire out of the sets, so
    // this comes to an end.
    bool merged = true;
    while (merged) {
        merged = false;
        // Merging partners of a horizontal wire changes only the vertical set, and the reverse.
        for (HorWire* h : horWires.list())
            merged |= mergeJoinedWires(h);
        for (VerWire* v : verWires.list())
            merged |= mergeJoinedWires(v);
    }
}

template <class Wire>
bool SubnetRepairer::mergeJoinedWires(Wire* wire)
{
    return mergeCollinear(partnersOf(wire),
                          [this](auto* kept, auto* absorbed) { mergeTwoWires(kept, absorbed); });
}

template <class Wire>
void SubnetRepairer::mergeTwoWires(Wire* kept, Wire* absorbed)
{
    commands->add(std::make_unique<CommandMergeTwoWires<Wire>>(kept, absorbed));
    forget(absorbed);
}

void SubnetRepairer::cleanPass()
{
    cleanRemaining(horWires);
    cleanRemaining(verWires);
    // A removal here ends the pass, so no label is placed afterwards.
    for (HorWire* h : horWires.list()) {
        if (removeUnmovedPinWire(h))
            return;
    }
    for (HorWire* h : horWires.list())
        fixZeroLengthWire(h);
    for (VerWire* v : verWires.list())
        fixZeroLengthWire(v);
}

template <class Wire>
void SubnetRepairer::cleanRemaining(SubnetWires::Ordered<Wire> const& wires)
{
    // `wires` is the live set: cleaning one wire may remove later ones.
    for (Wire* wire : wires.list()) {
        // A wire removed twice would belong to two commands, and both would delete it.
        if (wires.contains(wire))
            cleanWire(wire);
    }
}

void SubnetRepairer::cleanWire(HorWire* wire)
{
    int const pinCount = wire->pins().size();
    // Without vertical partners, a wire with no pin goes even if it has labels, a wire with one
    // pin goes unless a label names it, and a wire joining two or more pins stays.
    if (wire->verWires().isEmpty() && pinCount < 2) {
        if (pinCount == 0 || !hasLabels(wire))
            removeWire(wire);
        return;
    }
    removeStubs(wire);
}

void SubnetRepairer::cleanWire(VerWire* wire)
{
    if (wire->horWires().isEmpty()) {
        removeWire(wire);
        return;
    }
    removeStubs(wire);
}

template <class Wire>
void SubnetRepairer::removeStubs(Wire* wire)
{
    auto const partners = partnersOf(wire);
    // Two wires that hang only on each other go together, with their labels. A wire held by pins
    // alone arrives here without partners, so the first one may be read only once the wire is
    // known to dangle.
    if (wire->isDangling() && partners.first()->isDangling()) {
        removeWire(wire);
        removeWire(partners.first());
        return;
    }
    decltype(partnersOf(wire)) inner;
    for (auto* partner : partners) {
        // Stubs at the wire's ends stay because they mark its extent: of free stubs at 0, 26 and
        // 52 on a wire from 0 to 52, only the one at 26 goes.
        if (isFreeEndStub(partner) && !formsEnd(wire, partner))
            inner.append(partner);
    }
    for (auto* partner : inner)
        removeWire(partner);
}

bool SubnetRepairer::removeUnmovedPinWire(HorWire* wire)
{
    QVector<VerWire*> const partners = wire->verWires();
    // A pin whose wire has no length and leads to nothing but a bare stub needs neither of them.
    // The size test comes first, as it guards the reading of the first partner.
    if (partners.size() != 1 || !wire->hasSinglePin() || length(wire) != 0 || hasLabels(wire) ||
        !isFreeEndStub(partners.first()))
        return false;
    removeWire(wire);
    removeWire(partners.first());
    return true;
}

template <class Wire>
void SubnetRepairer::fixZeroLengthWire(Wire* wire)
{
    // A copy, since removing labels changes the wire's own list. The first label is kept and the
    // wire is then stretched to fit it.
    auto const labels = wire->labels();
    if (length(wire) > 0 || labels.isEmpty())
        return;
    for (int i = 1; i < labels.size(); ++i)
        removeLabel(labels[i]);
    placeLabel(wire);
}

void SubnetRepairer::placeLabel(HorWire* wire)
{
    HorWireLabel* label = wire->labels().first();
    int const w = label->textWidth();
    int const x0 = wire->startCoordinate();
    int labelX;
    int end;
    // The label stays on the side of the wire's start where its centre was; a centre exactly on
    // the start counts as right. With the start at 65 and a text 30 wide, the left case puts label
    // and end at 26, and the right case leaves the label at 65 and ends the wire at 104.
    if (label->centerAlongWire() < x0) {
        labelX = floorToStep(x0 - w, grid);
        // The wire gets at least one grid step of length: a start at 30 and a width of 3 put the
        // label at 26, only 4 away, so the end moves on to 13.
        end = x0 - labelX > 12 ? labelX : labelX - grid;
    } else {
        labelX = ceilToStep(x0, grid);
        end = ceilToStep(labelX + w, grid);
        if (end - x0 <= 12)
            end += grid;
    }
    moveLabelToPos(label, labelX, wire->coordinate());
    fixWireEnd(wire, end);
}

void SubnetRepairer::placeLabel(VerWire* wire)
{
    VerWireLabel* label = wire->labels().first();
    int const w = label->textWidth();
    int const y0 = wire->startCoordinate();
    int labelY;
    int end;
    // The text runs from the label's position towards smaller y, so here the far end carries the
    // label: a start at 65 and a width of 30 put both at 104. In the other case the label stays at
    // 65 and the end goes to 26.
    if (y0 < label->centerAlongWire()) {
        labelY = ceilToStep(y0 + w, grid);
        end = labelY - y0 > 12 ? labelY : labelY + grid;
    } else {
        labelY = floorToStep(y0, grid);
        end = floorToStep(labelY - w, grid);
        if (y0 - end < grid)
            end -= grid;
    }
    moveLabelToPos(label, wire->coordinate(), labelY);
    fixWireEnd(wire, end);
}

void SubnetRepairer::moveLabelToPos(AbstractWireLabel* label, int x, int y)
{
    if (label->positionX() == x && label->positionY() == y)
        return;
    // The captured point always holds the position not in use, so the same function serves redo
    // and undo.
    commands->add(std::make_unique<CommandSwap>([label, x, y]() mutable {
        int const oldX = label->positionX();
        int const oldY = label->positionY();
        label->setPosition(x, y);
        x = oldX;
        y = oldY;
    }));
}

void SubnetRepairer::fixWireEnd(AbstractWire* wire, int coordinate)
{
    for (AbstractWire* partner : wire->connectedWires()) {
        // A partner with labels or further connections must not be shifted. The first free stub is
        // moved to the new end, or left alone if it is already there; without one, a new end is
        // added.
        if (!isFreeEndStub(partner))
            continue;
        if (partner->coordinate() != coordinate) {
            commands->add(std::make_unique<CommandSwap>([partner, coordinate]() mutable {
                int const old = partner->coordinate();
                partner->setCoordinate(coordinate);
                coordinate = old;
            }));
        }
        return;
    }
    commands->add(std::make_unique<CommandAddWireEnd>(wire, coordinate));
}

template <class Wire>
void SubnetRepairer::removeWire(Wire* wire)
{
    // The command keeps the wire alive for undo, so the pointer is still valid when the set drops
    // it.
    commands->add(std::make_unique<CommandRemoveWire>(wire));
    forget(wire);
}

void SubnetRepairer::removeLabel(AbstractWireLabel* label)
{
    commands->add(std::make_unique<CommandRemoveWireLabel>(label));
}

void SubnetRepairer::forget(HorWire* wire)
{
    horWires.erase(wire);
}

void SubnetRepairer::forget(VerWire* wire)
{
    verWires.erase(wire);
}
