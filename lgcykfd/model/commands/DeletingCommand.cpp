/*
 * Decides at construction what happens to the horizontal wires under the deleted pins, then
 * switches the diagram between its two states on redo and undo. The constructor may enlarge the
 * item set with whole wires and may create stubs; after that the set and the stubs stay fixed, and
 * the later steps read them. Tests against the set steer both the decision and the relinking.
 * Deleted items go on pointing at their neighbours while they are out, so the cut links can be
 * found again from their side.
 */
#include "lgcykfd/model/commands/DeletingCommand.h"

#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace LegacyKfd {

namespace {

template <class T>
bool holds(List<T> const& list, T const& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The pins of the deleted elements, inputs then outputs, then the deleted terminals.
template <class F>
void forEachDeletedPin(ItemLists const& items, F&& f)
{
    // None of these loops walks the horizontal wires or their labels, which lets the constructor's
    // callback append to those two lists while the walk runs.
    for (Element* element : items.elements) {
        for (ElementIn* pin : element->inputs())
            f(pin);
        for (ElementOut* pin : element->outputs())
            f(pin);
    }
    for (Constant* pin : items.constants)
        f(pin);
    for (InputAddress* pin : items.inputAddresses)
        f(pin);
    for (OutputAddress* pin : items.outputAddresses)
        f(pin);
}

// The pins on a wire, kind by kind in the order of the wire's lists.
template <class F>
void forEachPinOn(HorWire* wire, F&& f)
{
    for (ElementIn* pin : wire->elementIns())
        f(pin);
    for (ElementOut* pin : wire->elementOuts())
        f(pin);
    for (Constant* pin : wire->constants())
        f(pin);
    for (InputAddress* pin : wire->inputAddresses())
        f(pin);
    for (OutputAddress* pin : wire->outputAddresses())
        f(pin);
}

} // namespace

// Pins are taken one at a time, so an earlier pin can hand its wire to the item set; a later pin
// on that wire then finds it deleted and leaves it alone.
DeletingCommand::DeletingCommand(ItemLists items)
    : _items(std::make_unique<ItemLists>(std::move(items)))
{
    forEachDeletedPin(*_items, [this](auto* pin) { handlePinWire(pin); });
}

DeletingCommand::~DeletingCommand()
{
    // True before the first redo and after an undo: the stubs are out of the sheet then, and the
    // items belong to the diagram.
    if (_inDiagram) {
        for (VerWire* stub : _stubs)
            delete stub;
    } else {
        deleteItems(*_items);
    }
}

bool DeletingCommand::isRemaining(ElementIn* pin) const
{
    return !holds(_items->elements, pin->element());
}

bool DeletingCommand::isRemaining(ElementOut* pin) const
{
    return !holds(_items->elements, pin->element());
}

bool DeletingCommand::isRemaining(Constant* pin) const
{
    return !holds(_items->constants, pin);
}

bool DeletingCommand::isRemaining(InputAddress* pin) const
{
    return !holds(_items->inputAddresses, pin);
}

bool DeletingCommand::isRemaining(OutputAddress* pin) const
{
    return !holds(_items->outputAddresses, pin);
}

bool DeletingCommand::isRemaining(VerWire* wire) const
{
    return !holds(_items->verWires, wire);
}

bool DeletingCommand::isDeleted(HorWire* wire) const
{
    return holds(_items->horWires, wire);
}

// Settles the wire of one deleted pin. No wire, or one already in the set, needs nothing; a
// leftover point joins the set; any other wire gets a stub if its extent depended on this pin.
template <class Pin>
void DeletingCommand::handlePinWire(Pin* pin)
{
    HorWire* const wire = pin->wire();
    if (!wire || isDeleted(wire))
        return;
    if (wireGoesWithItems(wire)) {
        _items->horWires.append(wire);
        // A label may already be in the item set. Appending it again would hand the same label to
        // deleteItems twice.
        for (HorWireLabel* label : wire->labels()) {
            if (!holds(_items->horWireLabels, label))
                _items->horWireLabels.append(label);
        }
        return;
    }
    int const x = pin->x();
    if (!needsStub(wire, x))
        return;
    // The stub knows its wire from here on, but the wire learns of the stub in redo, so building
    // the command leaves the wire's own list as it was.
    std::unique_ptr<VerWire> stub(wire->composite()->newVerWire());
    stub->setX(x);
    stub->addWire(wire);
    // The unique_ptr lets go after the vector holds the pointer, so a push_back that throws leaks
    // nothing.
    _stubs.push_back(stub.get());
    stub.release();
}

// A wire with length stays, and so does a point with two or more remaining attachments. With none
// left, the point goes together with its labels; with one left, it goes if it has no label and is
// not the end of a remaining vertical wire.
bool DeletingCommand::wireGoesWithItems(HorWire* wire) const
{
    if (wire->x2() - wire->x1() > 0)
        return false;
    int const remaining = remainingConnectionCount(wire);
    if (remaining > 1)
        return false;
    // A label ties what remains on the point to the rest of its named net; taking the point away
    // would cut that tie without a trace.
    if (remaining == 1 && !wire->labels().isEmpty())
        return false;
    // A point at the end of the last remaining vertical wire holds that wire's extent and must
    // stay; a point the wire merely passes through can go.
    return !isEndOfOnlyRemainingVerWire(wire);
}

bool DeletingCommand::isEndOfOnlyRemainingVerWire(HorWire* wire) const
{
    if (wire->x2() > wire->x1() || remainingVerWireCount(wire) != 1)
        return false;
    bool remainingPin = false;
    forEachPinOn(wire, [&](auto* pin) { remainingPin = remainingPin || isRemaining(pin); });
    if (remainingPin)
        return false;
    for (VerWire* joined : wire->verWires()) {
        // The count above was one, so the first remaining wire met here is the one in question.
        if (isRemaining(joined))
            return joined->isTopEnd(wire) || joined->isBottomEnd(wire);
    }
    return false;
}

// Deleted attachments are still in the wire's lists when the constructor asks, because nothing is
// unlinked before redo; hence the filter on what remains.
int DeletingCommand::remainingConnectionCount(HorWire* wire) const
{
    int count = remainingVerWireCount(wire);
    forEachPinOn(wire, [&](auto* pin) { count += isRemaining(pin) ? 1 : 0; });
    return count;
}

int DeletingCommand::remainingVerWireCount(HorWire* wire) const
{
    int count = 0;
    for (VerWire* joined : wire->verWires())
        count += isRemaining(joined) ? 1 : 0;
    return count;
}

// Compares x with the span of the remaining pins and vertical wires. With those at 13 and 39, a
// deleted pin at 52 needs a stub and one at 26 does not. With nothing remaining there is no span
// to keep, and the answer is false.
bool DeletingCommand::needsStub(HorWire* wire, int x) const
{
    // The extremes start inverted, so the first collected value becomes both of them.
    int least = INT_MAX;
    int greatest = INT_MIN;
    bool any = false;
    auto collect = [&](int value) {
        any = true;
        least = std::min(least, value);
        greatest = std::max(greatest, value);
    };
    forEachPinOn(wire, [&](auto* pin) {
        if (isRemaining(pin))
            collect(pin->x());
    });
    for (VerWire* joined : wire->verWires()) {
        if (isRemaining(joined))
            collect(joined->x());
    }
    return any && (x < least || x > greatest);
}

void DeletingCommand::clearSelection()
{
    if (Composite* const composite = compositeOf(*_items))
        composite->clearSelection();
}

// Each loop walks lists of the deleted side and changes a list or pointer on the remaining side.
// The walked lists therefore hold still, and the same walk serves for cutting and for restoring.
void DeletingCommand::linkToRemaining(bool linked)
{
    forEachDeletedPin(*_items, [this, linked](auto* pin) {
        HorWire* const wire = pin->wire();
        if (!wire || isDeleted(wire))
            return;
        if (linked)
            wire->add(pin);
        else
            wire->remove(pin);
    });
    // A remaining pin may sit on a wire that goes. The wire keeps the pin in its list, and that
    // entry lets undo point the pin back.
    for (HorWire* wire : _items->horWires) {
        forEachPinOn(wire, [this, wire, linked](auto* pin) {
            if (isRemaining(pin))
                pin->setWire(linked ? wire : nullptr);
        });
    }
    for (HorWire* wire : _items->horWires) {
        for (VerWire* joined : wire->verWires()) {
            if (!isRemaining(joined))
                continue;
            if (linked)
                joined->addWire(wire);
            else
                joined->removeWire(wire);
        }
    }
    for (VerWire* wire : _items->verWires) {
        for (HorWire* joined : wire->horWires()) {
            // With both wires deleted, the joint leaves and returns with them and is not touched.
            if (isDeleted(joined))
                continue;
            if (linked)
                joined->addWire(wire);
            else
                joined->removeWire(wire);
        }
    }
    for (HorWireLabel* label : _items->horWireLabels) {
        HorWire* const wire = label->wire();
        if (!wire || isDeleted(wire))
            continue;
        if (linked)
            wire->addLabel(label);
        else
            wire->removeLabel(label);
    }
    for (VerWireLabel* label : _items->verWireLabels) {
        VerWire* const wire = label->wire();
        if (!wire || !isRemaining(wire))
            continue;
        if (linked)
            wire->addLabel(label);
        else
            wire->removeLabel(label);
    }
}

// The items leave first, then their links are cut, and the stubs come in last; undo runs backwards
// through the same steps. Each stub's own wire list, filled at construction, tells which wire must
// learn of it.
void DeletingCommand::redo()
{
    detachItems(*_items);
    linkToRemaining(false);
    for (VerWire* stub : _stubs) {
        for (HorWire* wire : stub->horWires())
            wire->addWire(stub);
        stub->addToComposite();
    }
    clearSelection();
    _inDiagram = false;
}

// The stubs go before the old links return, so a wire does not hold a deleted pin and the stub
// that took its place at the same time.
void DeletingCommand::undo()
{
    for (VerWire* stub : _stubs) {
        stub->removeFromComposite();
        // Cutting the wire's side alone keeps the stub's list intact for the next redo.
        for (HorWire* wire : stub->horWires())
            wire->removeWire(stub);
    }
    linkToRemaining(true);
    attachItems(*_items);
    clearSelection();
    _inDiagram = true;
}

} // namespace LegacyKfd
