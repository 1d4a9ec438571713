/*
 * Makes a register terminal act as a source on a net, with stub and box left of the connection
 * point, and moves the simulator label when the terminal is joined straight to a pin.
 */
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

void InputAddress::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int InputAddress::removeFromScene()
{
    return graphicsScene()->remove(this);
}

QLine InputAddress::stubLine() const
{
    return QLine(-gridStep(), 0, 0, 0);
}

bool InputAddress::isSource() const
{
    return true;
}

bool InputAddress::simulatorLabelOnRight() const
{
    return !wire()->isZeroLengthPinLink();
}

QPointF InputAddress::pinPos() const
{
    // The terminal must be on a wire. Connected at 200 with boxLeft -59, the joined case gives 200
    // - 59 - 3 = 138, just left of the box.
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + boxLeft() - 3, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<AddressItem> InputAddress::createClone(CloningMap& map, GraphicsScene* scene) const
{
    return recordedCopy<InputAddress>(map, scene);
}

bool InputAddress::chooseRegister(unsigned int& id, RegisterConstantChooser* chooser)
{
    return chooser->chooseInputRegister(id);
}

int InputAddress::boxLeft() const
{
    // A text part of 40 and a point of 6 give -59, so the tip meets the stub's far end at -13.
    return -(textPartWidth() + pointDepth() + gridStep());
}
