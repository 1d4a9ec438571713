#include "InputAddress.h"

#include "CloningMap.h"
#include "HorWire.h"

#include "dialogs/RegisterConstantChooser.h"
#include "editor/GraphicsScene.h"

InputAddress::InputAddress(GraphicsScene* scene)
    : AddressItem(scene)
{
}

int InputAddress::type() const
{
    return Type;
}

void InputAddress::addToScene()
{
    graphicsScene()->add(this);
}

void InputAddress::removeFromScene()
{
    graphicsScene()->remove(this);
}

QLine InputAddress::stubLine() const
{
    return QLine(-gridStep(), 0, 0, 0);
}

void InputAddress::detachFromWire()
{
    if (HorWire* w = wire())
        w->remove(this);
}

void InputAddress::reattachToWire()
{
    if (HorWire* w = wire())
        w->add(this);
}

bool InputAddress::isSource() const
{
    return true;
}

AbstractPin* InputAddress::counterpart(CloningMap const& map) const
{
    return static_cast<InputAddress*>(map.lookup<AbstractComponent>(this));
}

bool InputAddress::simulatorLabelOnRight() const
{
    return !wire()->isZeroLengthPinLink();
}

QPointF InputAddress::pinPos() const
{
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + boxLeft() - 3, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<AddressItem> InputAddress::createClone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<InputAddress>(scene);
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

bool InputAddress::chooseRegister(unsigned int& id, RegisterConstantChooser* chooser)
{
    return chooser->chooseInputRegister(id);
}

int InputAddress::boxLeft() const
{
    return -(textPartWidth() + pointDepth() + gridStep());
}
