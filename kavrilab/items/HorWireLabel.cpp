#include "HorWireLabel.h"

#include "CloningMap.h"
#include "HorWire.h"

#include "editor/GraphicsScene.h"

namespace {

constexpr qreal labelZ = 890;

} // namespace

HorWireLabel::HorWireLabel(GraphicsScene* scene)
    : WireLabel(scene)
    , wireCell(nullptr)
{
    setZValue(labelZ);
}

HorWireLabel::~HorWireLabel() = default;

int HorWireLabel::type() const
{
    return Type;
}

void HorWireLabel::addToScene()
{
    graphicsScene()->add(this);
}

void HorWireLabel::removeFromScene()
{
    graphicsScene()->remove(this);
}

std::unique_ptr<AbstractComponent> HorWireLabel::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<HorWireLabel>(scene);
    copyStateTo(copy.get());
    copy->setWire(horWire());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

void HorWireLabel::mapPointers(CloningMap const& map)
{
    HorWire* const w = horWire();
    if (!w)
        return;
    setWire(static_cast<HorWire*>(map.lookup<AbstractComponent>(w)));
}

AbstractWire* HorWireLabel::wire() const
{
    return horWire();
}

void HorWireLabel::attach()
{
    if (HorWire* w = horWire())
        w->addLabel(this);
}

void HorWireLabel::detach()
{
    if (HorWire* w = horWire())
        w->removeLabel(this);
}

GraphicsWireShared* HorWireLabel::sharedWire() const
{
    return horWire();
}

HorWire* HorWireLabel::horWire() const
{
    return wireCell.get();
}

void HorWireLabel::setWire(HorWire* wire)
{
    wireCell.set(wire);
}

int HorWireLabel::centerAlongWire() const
{
    return positionX() + textWidth() / 2;
}
