/*
 * Ties a label to its wire from both ends, once for each orientation. wireCell is the label's end;
 * the wire's label list is the other, changed only by attach, attachAt and detach. setWire
 * therefore has to come before attach, and a label that changes wires has to be detached while
 * wireCell still names the old one.
 */
#include "OrientedWireLabel.h"

#include "CloningMap.h"
#include "HorWire.h"
#include "HorWireLabel.h"
#include "VerWire.h"
#include "VerWireLabel.h"

#include "editor/GraphicsScene.h"

namespace {

// Lower than the 930 set by InternalPinItem, so a terminal is painted over a label where two such
// top-level items overlap.
constexpr qreal labelZ = 890;

} // namespace

template <class Wire, class Label>
OrientedWireLabel<Wire, Label>::OrientedWireLabel(GraphicsScene* scene)
    : WireLabel(scene)
    , wireCell(nullptr)
{
    setZValue(labelZ);
}

template <class Wire, class Label>
OrientedWireLabel<Wire, Label>::~OrientedWireLabel() = default;

template <class Wire, class Label>
void OrientedWireLabel<Wire, Label>::addToSceneAt(int place)
{
    graphicsScene()->add(self(), place);
}

template <class Wire, class Label>
int OrientedWireLabel<Wire, Label>::removeFromScene()
{
    return graphicsScene()->remove(self());
}

template <class Wire, class Label>
std::unique_ptr<AbstractComponent> OrientedWireLabel<Wire, Label>::clone(CloningMap& map,
                                                                         GraphicsScene* scene) const
{
    auto copy = std::make_unique<Label>(scene);
    copyStateTo(copy.get());
    copy->setWire(typedWire());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

template <class Wire, class Label>
void OrientedWireLabel<Wire, Label>::mapPointers(CloningMap const& map)
{
    Wire* const w = typedWire();
    if (!w)
        return;
    // A failed lookup gives null, and the label then has no wire, so attach and detach do nothing.
    setWire(static_cast<Wire*>(map.lookup<AbstractComponent>(w)));
}

template <class Wire, class Label>
AbstractWire* OrientedWireLabel<Wire, Label>::wire() const
{
    return typedWire();
}

template <class Wire, class Label>
void OrientedWireLabel<Wire, Label>::attach()
{
    // The label is appended without a check, so attaching twice would list it twice.
    if (Wire* w = typedWire())
        w->addLabel(self());
}

template <class Wire, class Label>
void OrientedWireLabel<Wire, Label>::attachAt(int place)
{
    if (Wire* w = typedWire())
        w->addLabelAt(place, self());
}

template <class Wire, class Label>
int OrientedWireLabel<Wire, Label>::detach()
{
    // wireCell stays set, so attachAt with the returned place restores the label. The -1 stands
    // for no wire as well as for a label not listed; given to attachAt, it appends.
    Wire* w = typedWire();
    return w ? w->removeLabel(self()) : -1;
}

template <class Wire, class Label>
GraphicsWireShared* OrientedWireLabel<Wire, Label>::sharedWire() const
{
    return typedWire();
}

template <class Wire, class Label>
void OrientedWireLabel<Wire, Label>::setWire(Wire* wire)
{
    wireCell.set(wire);
}

template <class Wire, class Label>
Wire* OrientedWireLabel<Wire, Label>::typedWire() const
{
    return wireCell.get();
}

template <class Wire, class Label>
Label* OrientedWireLabel<Wire, Label>::self()
{
    return static_cast<Label*>(this);
}

template <class Wire, class Label>
Label const* OrientedWireLabel<Wire, Label>::self() const
{
    return static_cast<Label const*>(this);
}

template class OrientedWireLabel<HorWire, HorWireLabel>;
template class OrientedWireLabel<VerWire, VerWireLabel>;
