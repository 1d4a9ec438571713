#include "InternalOutput.h"

#include "CloningMap.h"
#include "Composite.h"
#include "HorWire.h"

#include "editor/GraphicsScene.h"

InternalOutput::InternalOutput(GraphicsScene* scene)
    : InternalPinItem(scene)
{
}

int InternalOutput::type() const
{
    return Type;
}

void InternalOutput::addToScene()
{
    graphicsScene()->add(this);
}

void InternalOutput::removeFromScene()
{
    graphicsScene()->remove(this);
}

QString InternalOutput::description() const
{
    return GraphicsScene::tr("Выход составного блока");
}

CompositeSide* InternalOutput::compositeSide() const
{
    Composite* owner = graphicsScene()->ownerComposite();
    return owner ? owner->compositeOutputSide() : nullptr;
}

QLine InternalOutput::stubLine() const
{
    return QLine(0, 0, gridStep(), 0);
}

void InternalOutput::appendPinEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    InternalPinItem::appendPinEditingActions(menu, event);
    if (isSceneEditable() && !wire())
        addMenuAction(event, menu, GraphicsScene::tr("Добавить константу"),
                      [this] { undoableCreateConstant(); });
}

void InternalOutput::detachFromWire()
{
    if (HorWire* w = wire())
        w->remove(this);
}

void InternalOutput::reattachToWire()
{
    if (HorWire* w = wire())
        w->add(this);
}

bool InternalOutput::isSource() const
{
    return false;
}

AbstractPin* InternalOutput::counterpart(CloningMap const& map) const
{
    return static_cast<InternalOutput*>(map.lookup<AbstractComponent>(this));
}

bool InternalOutput::simulatorLabelOnRight() const
{
    return wire()->isZeroLengthPinLink();
}

QPointF InternalOutput::pinPos() const
{
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + boxLeft() + straightWidth() + textHeight() / 2 + 4, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<InternalPinItem> InternalOutput::createClone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<InternalOutput>(scene);
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

int InternalOutput::boxLeft() const
{
    return gridStep();
}
