/*
 * Takes the value of a net inside a composite block out to one of the block's outputs, as a sink
 * whose stub and box extend right of the connection point. It finds the block's output side
 * through the scene's owner.
 */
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

void InternalOutput::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int InternalOutput::removeFromScene()
{
    return graphicsScene()->remove(this);
}

QString InternalOutput::description() const
{
    return GraphicsScene::tr("Выход составного блока");
}

CompositeSide* InternalOutput::compositeSide() const
{
    // Null when the scene belongs to no composite.
    Composite* owner = graphicsScene()->ownerComposite();
    return owner ? owner->outputSide() : nullptr;
}

QLine InternalOutput::stubLine() const
{
    return QLine(0, 0, gridStep(), 0);
}

void InternalOutput::appendPinEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    // The base class goes first, so its entries stand above the constant's.
    InternalPinItem::appendPinEditingActions(menu, event);
    appendAddConstantAction(menu, event);
}

bool InternalOutput::isSource() const
{
    return false;
}

bool InternalOutput::simulatorLabelOnRight() const
{
    // The reverse of the source terminals: the free side is the left, unless a straight joint puts
    // another pin there.
    return wire()->isZeroLengthPinLink();
}

QPointF InternalOutput::pinPos() const
{
    // Connected at 100 with a straight part of 30 and a text height of 15, the joined case gives
    // 100 + 13 + 30 + 7 + 4 = 154, past the box's right end.
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + boxLeft() + straightWidth() + textHeight() / 2 + 4, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<InternalPinItem> InternalOutput::createClone(CloningMap& map, GraphicsScene* scene) const
{
    return recordedCopy<InternalOutput>(map, scene);
}

int InternalOutput::boxLeft() const
{
    return gridStep();
}
