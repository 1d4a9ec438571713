/*
 * Works out a horizontal wire's extent, ends and rounded corners from what is attached to it, and
 * keeps its links to pins, labels and vertical wires. Formula cells build on each other: pin
 * positions give the outermost pins, these and the outermost vertical wires give the ends, and the
 * ends with the corner radii give the drawn ends. Most links have two sides, and the plain add and
 * remove methods change only the list held here.
 */
#include "lgcykfd/model/HorWire.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/ListCells.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/WireGeometry.h"

#include <algorithm>

namespace LegacyKfd {

namespace {

template <class Pin>
void appendPinXs(List<int>& xs, List<Pin*> const& pins)
{
    for (Pin* pin : pins)
        xs.append(pin->x());
}

// Changes only the pins' side; the wire's own lists are left alone, which `restoreToDiagram`
// relies on.
template <class Pin>
void setPinWires(List<Pin*> const& pins, HorWire* wire)
{
    for (Pin* pin : pins)
        pin->setWire(wire);
}

// Exactly one entry counts 1, anything else 0.
template <class T>
int singleCount(List<T> const& list)
{
    return list.size() == 1 ? 1 : 0;
}

} // namespace

HorWire::HorWire(Composite* composite)
    : _composite(composite)
{
    _pinXs.setFormula([this] {
        List<int> xs;
        appendPinXs(xs, elementIns());
        appendPinXs(xs, elementOuts());
        appendPinXs(xs, constants());
        appendPinXs(xs, inputAddresses());
        appendPinXs(xs, outputAddresses());
        return xs;
    });
    // Not read for a wire without pins.
    _minPinX.setFormula([this] {
        List<int> const xs = pinXs();
        return xs.isEmpty() ? 0 : *std::min_element(xs.begin(), xs.end());
    });
    _maxPinX.setFormula([this] {
        List<int> const xs = pinXs();
        return xs.isEmpty() ? 0 : *std::max_element(xs.begin(), xs.end());
    });
    _leftEndWire.setFormula([this] {
        VerWire* end = nullptr;
        for (VerWire* wire : verWires()) {
            // Among wires at the same x the first in the list wins here, while the right end takes
            // the last. Two vertical wires at one x are thus told apart as left and right end.
            if (!end || wire->x() < end->x())
                end = wire;
        }
        return end;
    });
    _rightEndWire.setFormula([this] {
        VerWire* end = nullptr;
        for (VerWire* wire : verWires()) {
            if (!end || wire->x() >= end->x())
                end = wire;
        }
        return end;
    });
    // The corner test comes first because the radius methods also return a value for an end that
    // does not bend.
    _drawnX1.setFormula([this] { return double(isLeftCorner() ? x1() + leftCornerRadius() : x1()); });
    _drawnX2.setFormula([this] { return double(isRightCorner() ? x2() - rightCornerRadius() : x2()); });
}

void HorWire::addToComposite()
{
    _composite->add(this);
}

void HorWire::removeFromComposite()
{
    _composite->remove(this);
}

void HorWire::removeFromDiagram()
{
    for (HorWireLabel* label : labels())
        label->removeFromComposite();
    removeFromComposite();
    setPinWires(elementIns(), nullptr);
    setPinWires(elementOuts(), nullptr);
    setPinWires(constants(), nullptr);
    setPinWires(inputAddresses(), nullptr);
    setPinWires(outputAddresses(), nullptr);
    // `_verWires` itself is not touched, so the joints can be made again from it.
    for (VerWire* wire : verWires())
        wire->removeWire(this);
}

// Undoes `removeFromDiagram` in reverse order, working from the wire's own lists. These must still
// describe the wanted links, and the pins and vertical wires in them must still exist.
void HorWire::restoreToDiagram()
{
    for (VerWire* wire : verWires())
        wire->addWire(this);
    setPinWires(elementIns(), this);
    setPinWires(elementOuts(), this);
    setPinWires(constants(), this);
    setPinWires(inputAddresses(), this);
    setPinWires(outputAddresses(), this);
    addToComposite();
    for (HorWireLabel* label : labels())
        label->addToComposite();
}

void HorWire::addLabel(HorWireLabel* label) { appendTo(_labels, label); }
void HorWire::removeLabel(HorWireLabel* label) { removeFrom(_labels, label); }
void HorWire::addWire(VerWire* wire) { appendTo(_verWires, wire); }
void HorWire::addWireAt(int index, VerWire* wire) { insertInto(_verWires, index, wire); }
void HorWire::removeWire(VerWire* wire) { removeFrom(_verWires, wire); }
void HorWire::add(ElementIn* pin) { appendTo(_elementIns, pin); }
void HorWire::remove(ElementIn* pin) { removeFrom(_elementIns, pin); }
void HorWire::add(ElementOut* pin) { appendTo(_elementOuts, pin); }
void HorWire::remove(ElementOut* pin) { removeFrom(_elementOuts, pin); }
void HorWire::add(Constant* pin) { appendTo(_constants, pin); }
void HorWire::remove(Constant* pin) { removeFrom(_constants, pin); }
void HorWire::add(InputAddress* pin) { appendTo(_inputAddresses, pin); }
void HorWire::remove(InputAddress* pin) { removeFrom(_inputAddresses, pin); }
void HorWire::add(OutputAddress* pin) { appendTo(_outputAddresses, pin); }
void HorWire::remove(OutputAddress* pin) { removeFrom(_outputAddresses, pin); }

// Links both sides without looking for an existing joint.
void HorWire::connectWire(VerWire* wire)
{
    addWire(wire);
    wire->addWire(this);
}

void HorWire::disconnectWire(VerWire* wire)
{
    wire->removeWire(this);
    removeWire(wire);
}

bool HorWire::hasSource() const
{
    return !elementOuts().isEmpty() || !constants().isEmpty() || !inputAddresses().isEmpty();
}

bool HorWire::hasSink() const
{
    return !elementIns().isEmpty() || !outputAddresses().isEmpty();
}

// Counts the kinds that hold exactly one entry, not the pins. One output and one constant give 1 +
// 1 and fail, two outputs alone give 0 and fail, two outputs beside one constant give 0 + 1 and
// pass.
bool HorWire::hasSingleSource() const
{
    return singleCount(elementOuts()) + singleCount(constants()) + singleCount(inputAddresses()) == 1;
}

bool HorWire::hasSingleSink() const
{
    return singleCount(elementIns()) + singleCount(outputAddresses()) == 1;
}

// Without vertical wires both ends come from the pins, so equal ends mean that all pins sit at the
// same x and the wire has no length.
bool HorWire::isDirectLink() const
{
    return verWires().isEmpty() && labels().isEmpty() && hasSingleSource() && hasSingleSink() && x2() == x1();
}

bool HorWire::isDirectConstant() const
{
    // The sink may be an element input or an output address; the two address variants below insist
    // on an element pin at the other end, so a link from input address to output address is
    // neither.
    return isDirectLink() && !constants().isEmpty();
}

bool HorWire::isDirectInputAddress() const
{
    return isDirectLink() && !elementIns().isEmpty() && !inputAddresses().isEmpty();
}

bool HorWire::isDirectOutputAddress() const
{
    return isDirectLink() && !elementOuts().isEmpty() && !outputAddresses().isEmpty();
}

// The smaller of the leftmost vertical wire and the leftmost pin. Pins at 40 and 90 with a
// vertical wire at 20 give x1 = 20 and, by the same rule mirrored, x2 = 90. With neither pins nor
// vertical wires both ends are 0.
int HorWire::x1() const
{
    VerWire* const end = leftEndWire();
    if (!pinXs().isEmpty())
        return end ? std::min(end->x(), minPinX()) : minPinX();
    return end ? end->x() : 0;
}

int HorWire::x2() const
{
    VerWire* const end = rightEndWire();
    if (!pinXs().isEmpty())
        return end ? std::max(end->x(), maxPinX()) : maxPinX();
    return end ? end->x() : 0;
}

// Compares the wire itself, not its x, so another vertical wire at the same x does not count as
// the end.
bool HorWire::isLeftEndAt(VerWire* wire) const
{
    if (wire != leftEndWire())
        return false;
    if (pinXs().isEmpty() || wire->x() < minPinX())
        return true;
    // With the vertical wire exactly at the leftmost pin, it counts as the end only if it is the
    // sole vertical wire and the pins are a single sink with no source. The right end mirrors this
    // with a single source and no sink.
    return wire->x() == minPinX() && !hasSource() && hasSingleVerWire() && hasSingleSink();
}

bool HorWire::isRightEndAt(VerWire* wire) const
{
    if (wire != rightEndWire())
        return false;
    if (pinXs().isEmpty() || maxPinX() < wire->x())
        return true;
    return wire->x() == maxPinX() && !hasSink() && hasSingleVerWire() && hasSingleSource();
}

// A joint between the vertical wire's two ends is no corner, because the vertical wire runs on
// past it.
bool HorWire::isCornerOf(VerWire* wire) const
{
    return wire->topEndWire() == this || wire->bottomEndWire() == this;
}

bool HorWire::isLeftCorner() const
{
    VerWire* const end = leftEndWire();
    if (!end || end->hasSingleHorWire())
        return false;
    // A pin at or left of the vertical wire means that this wire reaches the joint from both sides
    // or ends there on a pin, so nothing bends. With the leftmost pin at 40, a vertical wire at 40
    // gives no corner, one at 20 may.
    if (!pinXs().isEmpty() && end->x() >= minPinX())
        return false;
    return isCornerOf(end);
}

bool HorWire::isRightCorner() const
{
    VerWire* const end = rightEndWire();
    if (!end || end->hasSingleHorWire())
        return false;
    if (!pinXs().isEmpty() && maxPinX() >= end->x())
        return false;
    return isCornerOf(end);
}

// The largest radius for a wire without pins. A length of 9 with corners at both ends leaves 4 for
// each, so the arcs cannot overlap; `maxCornerRadius` caps the result.
int HorWire::cornerLimit() const
{
    int const length = x2() - x1();
    // Two corners share the length; the horizontal wire halves in integers.
    return std::min(isLeftCorner() && isRightCorner() ? length / 2 : length, maxCornerRadius);
}

int HorWire::leftCornerRadius() const
{
    VerWire* const end = leftEndWire();
    if (!end)
        return 0;
    if (pinXs().isEmpty())
        return cornerLimit();
    // With pins, the arc may use only the room between the vertical wire and the nearest pin. A
    // vertical wire at 20 and a pin at 25 allow 5 at most; a pin left of the vertical wire gives
    // 0.
    return std::clamp(minPinX() - end->x(), 0, maxCornerRadius);
}

int HorWire::rightCornerRadius() const
{
    VerWire* const end = rightEndWire();
    if (!end)
        return 0;
    if (pinXs().isEmpty())
        return cornerLimit();
    // The gap is measured the other way round here, from the rightmost pin out to the vertical
    // wire, so that it is again positive when the wire lies beyond the pins.
    return std::clamp(end->x() - maxPinX(), 0, maxCornerRadius);
}

} // namespace LegacyKfd
