/*
 * Supplies what an output terminal adds to the shared address item: a stub of one grid step with
 * the box starting where that stub ends, the output branch of the register chooser, and a pin
 * position that depends on how the wire is attached.
 */
#include "OutputAddress.h"

#include "CloningMap.h"
#include "HorWire.h"

#include "dialogs/RegisterConstantChooser.h"
#include "editor/GraphicsScene.h"

OutputAddress::OutputAddress(GraphicsScene* scene)
    : AddressItem(scene)
{
}

int OutputAddress::type() const
{
    return Type;
}

void OutputAddress::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int OutputAddress::removeFromScene()
{
    return graphicsScene()->remove(this);
}

QLine OutputAddress::stubLine() const
{
    return QLine(0, 0, gridStep(), 0);
}

void OutputAddress::appendAddressEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    AddressItem::appendAddressEditingActions(menu, event);
    appendAddConstantAction(menu, event);
}

QString OutputAddress::displayedName() const
{
    return text();
}

bool OutputAddress::isSource() const
{
    return false;
}

bool OutputAddress::simulatorLabelOnRight() const
{
    // A wire must be set before this or pinPos is called, since neither tests the pointer.
    return wire()->isZeroLengthPinLink();
}

QPointF OutputAddress::pinPos() const
{
    // On a zero-length link the pin sits beyond the far tip: stub, text part, point and 3 more
    // units right of the anchor.
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + gridStep() + textPartWidth() + pointDepth() + 3, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<AddressItem> OutputAddress::createClone(CloningMap& map, GraphicsScene* scene) const
{
    return recordedCopy<OutputAddress>(map, scene);
}

bool OutputAddress::chooseRegister(unsigned int& id, RegisterConstantChooser* chooser)
{
    return chooser->chooseOutputRegister(id);
}

int OutputAddress::boxLeft() const
{
    return gridStep();
}
