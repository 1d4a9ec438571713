#include "VerWireLabel.h"

#include "CloningMap.h"
#include "VerWire.h"

#include "editor/GraphicsScene.h"

#include <QTransform>

namespace {

constexpr qreal labelZ = 890;
// A quarter turn against the clock: the text box stands left of the wire and reads upwards.
QTransform const upwards(0, -1, 1, 0, 0, 0);

} // namespace

VerWireLabel::VerWireLabel(GraphicsScene* scene)
    : WireLabel(scene)
    , wireCell(nullptr)
{
    setZValue(labelZ);
    setTransform(upwards);
}

VerWireLabel::~VerWireLabel() = default;

int VerWireLabel::type() const
{
    return Type;
}

void VerWireLabel::addToScene()
{
    graphicsScene()->add(this);
}

void VerWireLabel::removeFromScene()
{
    graphicsScene()->remove(this);
}

std::unique_ptr<AbstractComponent> VerWireLabel::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<VerWireLabel>(scene);
    copyStateTo(copy.get());
    copy->setWire(verWire());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

void VerWireLabel::mapPointers(CloningMap const& map)
{
    VerWire* const w = verWire();
    if (!w)
        return;
    setWire(static_cast<VerWire*>(map.lookup<AbstractComponent>(w)));
}

AbstractWire* VerWireLabel::wire() const
{
    return verWire();
}

void VerWireLabel::attach()
{
    if (VerWire* w = verWire())
        w->addLabel(this);
}

void VerWireLabel::detach()
{
    if (VerWire* w = verWire())
        w->removeLabel(this);
}

GraphicsWireShared* VerWireLabel::sharedWire() const
{
    return verWire();
}

VerWire* VerWireLabel::verWire() const
{
    return wireCell.get();
}

void VerWireLabel::setWire(VerWire* wire)
{
    wireCell.set(wire);
}

int VerWireLabel::centerAlongWire() const
{
    return positionY() - textWidth() / 2;
}
