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

void OutputAddress::addToScene()
{
    graphicsScene()->add(this);
}

void OutputAddress::removeFromScene()
{
    graphicsScene()->remove(this);
}

QLine OutputAddress::stubLine() const
{
    return QLine(0, 0, gridStep(), 0);
}

void OutputAddress::appendAddressEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    AddressItem::appendAddressEditingActions(menu, event);
    if (isSceneEditable() && !wire())
        addMenuAction(event, menu, GraphicsScene::tr("Добавить константу"),
                      [this] { undoableCreateConstant(); });
}

QString OutputAddress::displayedName() const
{
    return text();
}

void OutputAddress::detachFromWire()
{
    if (HorWire* w = wire())
        w->remove(this);
}

void OutputAddress::reattachToWire()
{
    if (HorWire* w = wire())
        w->add(this);
}

bool OutputAddress::isSource() const
{
    return false;
}

AbstractPin* OutputAddress::counterpart(CloningMap const& map) const
{
    return static_cast<OutputAddress*>(map.lookup<AbstractComponent>(this));
}

bool OutputAddress::simulatorLabelOnRight() const
{
    return wire()->isZeroLengthPinLink();
}

QPointF OutputAddress::pinPos() const
{
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + gridStep() + textPartWidth() + pointDepth() + 3, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<AddressItem> OutputAddress::createClone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<OutputAddress>(scene);
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

bool OutputAddress::chooseRegister(unsigned int& id, RegisterConstantChooser* chooser)
{
    return chooser->chooseOutputRegister(id);
}

int OutputAddress::boxLeft() const
{
    return gridStep();
}
