/*
 * Derives a vertical wire's ends, corners and drawn extent from the horizontal wires in its list.
 * The formulas build on one another: the end wires give `y1` and `y2`, these and the corner tests
 * give the radius, and the radius gives the drawn ends. A joint stands in both wires' lists, and
 * removal from the diagram clears only the other side.
 */
#include "lgcykfd/model/VerWire.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/ListCells.h"
#include "lgcykfd/model/VerWireLabel.h"
#include "lgcykfd/model/WireGeometry.h"

#include <algorithm>

namespace LegacyKfd {

VerWire::VerWire(Composite* composite)
    : _composite(composite)
{
    _topEndWire.setFormula([this] {
        HorWire* end = nullptr;
        for (HorWire* wire : horWires()) {
            if (!end || wire->y() < end->y())
                end = wire;
        }
        return end;
    });
    _bottomEndWire.setFormula([this] {
        HorWire* end = nullptr;
        for (HorWire* wire : horWires()) {
            // With `>=` the last of equally high wires wins, while the top end takes the first:
            // for A and B both at y 10, A is the top end and B the bottom.
            if (!end || wire->y() >= end->y())
                end = wire;
        }
        return end;
    });
    // A length of 9 gives 4.5 with two corners, so the arcs meet without overlapping, and min(9,
    // 7) = 7 otherwise.
    _cornerRadius.setFormula([this] {
        // Unlike the horizontal wire, two corners keep the half unit of an odd length.
        if (isTopCorner() && isBottomCorner())
            return std::min((y2() - y1()) * 0.5, double(maxCornerRadius));
        return double(std::min(y2() - y1(), maxCornerRadius));
    });
    _drawnY1.setFormula([this] { return isTopCorner() ? y1() + cornerRadius() : double(y1()); });
    _drawnY2.setFormula([this] { return isBottomCorner() ? y2() - cornerRadius() : double(y2()); });
}

void VerWire::addToComposite()
{
    _composite->add(this);
}

void VerWire::removeFromComposite()
{
    _composite->remove(this);
}

void VerWire::removeFromDiagram()
{
    for (VerWireLabel* label : labels())
        label->removeFromComposite();
    removeFromComposite();
    for (HorWire* wire : horWires())
        wire->removeWire(this);
}

void VerWire::restoreToDiagram()
{
    // Works from the lists that removal left untouched, undoing its steps in reverse order.
    for (HorWire* wire : horWires())
        wire->addWire(this);
    addToComposite();
    for (VerWireLabel* label : labels())
        label->addToComposite();
}

void VerWire::addLabel(VerWireLabel* label) { appendTo(_labels, label); }
void VerWire::removeLabel(VerWireLabel* label) { removeFrom(_labels, label); }
void VerWire::addWire(HorWire* wire) { appendTo(_horWires, wire); }
void VerWire::addWireAt(int index, HorWire* wire) { insertInto(_horWires, index, wire); }
void VerWire::removeWire(HorWire* wire) { removeFrom(_horWires, wire); }

void VerWire::connectWire(HorWire* wire)
{
    addWire(wire);
    wire->addWire(this);
}

void VerWire::disconnectWire(HorWire* wire)
{
    wire->removeWire(this);
    removeWire(wire);
}

int VerWire::y1() const
{
    HorWire* const end = topEndWire();
    return end ? end->y() : 0;
}

int VerWire::y2() const
{
    HorWire* const end = bottomEndWire();
    return end ? end->y() : 0;
}

bool VerWire::isCornerAt(HorWire* end) const
{
    auto* self = const_cast<VerWire*>(this);
    // A stub never makes a corner, nor does a missing end wire.
    if (!end || end->isStub())
        return false;
    return end->isLeftEndAt(self) || end->isRightEndAt(self);
}

bool VerWire::isTopCorner() const
{
    return isCornerAt(topEndWire());
}

bool VerWire::isBottomCorner() const
{
    return isCornerAt(bottomEndWire());
}

} // namespace LegacyKfd
