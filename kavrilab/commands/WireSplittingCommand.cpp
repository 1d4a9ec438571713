/*
 * The first redo builds the new wire and moves the attachments beyond the position to it, then
 * repairs both groups, all through recorded steps. Undo and later redos only replay those steps,
 * so the new wire is built once and its address stays valid in the closures that captured it.
 */
#include "WireSplittingCommand.h"

#include "CommandMergeTwoWires.h"
#include "CommandSwap.h"
#include "UndoableCommand.h"

#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/ItemRects.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <memory>
#include <type_traits>
#include <utility>

template <class T>
WireSplittingCommand<T>::WireSplittingCommand(T* wire, int at)
    : wire(wire)
    , at(at)
{
}

template <class T>
WireSplittingCommand<T>::~WireSplittingCommand()
{
    // If redo never ran, the pointer is null and the delete does nothing. While the split is
    // applied, the new wire is left alone.
    if (undone)
        delete newWire;
}

template <class T>
void WireSplittingCommand<T>::redo()
{
    // A null pointer marks the first run, since only split() sets it.
    if (newWire)
        commands.redo();
    else
        split();
    undone = false;
}

template <class T>
void WireSplittingCommand<T>::undo()
{
    commands.undo();
    undone = true;
}

template <class T>
GraphicsScene* WireSplittingCommand<T>::scene() const
{
    return wire->graphicsScene();
}

template <class T>
QVector<QRectF> WireSplittingCommand<T>::changedRects() const
{
    QVector<QRectF> rects{boundingRectWithChildren(wire)};
    // The new wire exists whenever the flag is false, because redo clears the flag only after
    // split() has run.
    if (!undone)
        rects.append(boundingRectWithChildren(newWire));
    return rects;
}

template <class T>
QVector<AbstractComponent*> WireSplittingCommand<T>::components() const
{
    if (undone)
        return {wire};
    return {};
}

template <class T>
void WireSplittingCommand<T>::split()
{
    newWire = new T(wire->graphicsScene());
    newWire->setCoordinate(wire->coordinate());
    newWire->setSelectionState(wire->selectionState());
    // In the scene before anything joins it, so that junction dots made on it enter the scene too.
    addToParent(newWire);
    // Only horizontal wires carry pins, so this block is not instantiated for a vertical wire.
    if constexpr (std::is_same_v<T, HorWire>) {
        for (AbstractPin* pin : wire->pins()) {
            if (pin->pinX() > at)
                move([pin](HorWire* from, HorWire* to) {
                    pin->disconnect(from);
                    pin->connect(to);
                });
        }
    }
    using Partner = typename PerpendicularWire<T>::Type;
    // A joined wire is perpendicular, so its coordinate is its place along this wire. With a split
    // at 40, partners at 20 and 40 stay and one at 60 moves.
    for (AbstractWire* joined : wire->connectedWires()) {
        if (joined->coordinate() <= at)
            continue;
        movePartner(static_cast<Partner*>(joined));
    }
    for (auto* label : wire->labels()) {
        // The label's place along the wire: its x on a horizontal wire, its y on a vertical one.
        if (wire->orient(QPointF(label->positionX(), label->positionY())).x() <= at)
            continue;
        moveLabel(label);
    }
    // The repairs come last, when every attachment is on its final wire, and go into the same
    // list, so undo reverses them before it moves anything back.
    wire->repairSubnet(commands);
    newWire->repairSubnet(commands);
}

template <class T>
void WireSplittingCommand<T>::addToParent(T* part)
{
    commands.add(std::make_unique<UndoableCommand>([part] { part->addToScene(); },
                                                   [part] { part->removeFromScene(); }));
}

template <class T>
void WireSplittingCommand<T>::move(std::function<void(T* from, T* to)> const& step)
{
    // The lambda is mutable because the exchanged pointers must last from one run to the next: the
    // first run goes from the old wire to the new one, the second the other way.
    commands.add(std::make_unique<CommandSwap>([step, from = wire, to = newWire]() mutable {
        step(from, to);
        std::swap(from, to);
    }));
}

// The way back puts the partner at its old places in both lists, not at their ends.
template <class T>
template <class Partner>
void WireSplittingCommand<T>::movePartner(Partner* partner)
{
    // Shared by both closures: each redo writes the two indexes and the following undo reads them.
    auto places = std::make_shared<std::pair<int, int>>();
    commands.add(std::make_unique<UndoableCommand>(
        [partner, places, from = wire, to = newWire] {
            *places = {from->connectedWires().indexOf(partner), partner->connectedWires().indexOf(from)};
            // The indexes are read before this call, since unlinking takes both wires out of each
            // other's lists.
            partner->unlinkWire(from);
            partner->linkWire(to);
        },
        [partner, places, from = wire, to = newWire] {
            partner->unlinkWire(to);
            // Each side is inserted separately because the two lists have their own index for the
            // same link.
            from->addWireAt(places->first, partner);
            partner->addWireAt(places->second, from);
        }));
}

// The way back puts the label at its old place in the wire's list, not at its end.
template <class T>
template <class Label>
void WireSplittingCommand<T>::moveLabel(Label* label)
{
    auto place = std::make_shared<int>(-1);
    commands.add(std::make_unique<UndoableCommand>(
        [label, place, from = wire, to = newWire] {
            *place = from->labels().indexOf(label);
            from->removeLabel(label);
            to->addLabel(label);
            // The label's own reference to its wire must change together with the two label lists.
            label->setWire(to);
        },
        [label, place, from = wire, to = newWire] {
            to->removeLabel(label);
            from->addLabelAt(*place, label);
            label->setWire(from);
        }));
}

// The template bodies are visible only here, so the two kinds declared extern in the header must
// be instantiated here.
template class WireSplittingCommand<HorWire>;
template class WireSplittingCommand<VerWire>;
