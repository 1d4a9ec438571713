/*
 * Feeds a composite block's input value into the net inside the block, reaching the block's input
 * side through the scene's owner and keeping its box left of the connection point.
 */
#include "InternalInput.h"

#include "CloningMap.h"
#include "Composite.h"
#include "HorWire.h"

#include "editor/GraphicsScene.h"

InternalInput::InternalInput(GraphicsScene* scene)
    : InternalPinItem(scene)
{
}

int InternalInput::type() const
{
    return Type;
}

void InternalInput::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int InternalInput::removeFromScene()
{
    return graphicsScene()->remove(this);
}

QString InternalInput::description() const
{
    return GraphicsScene::tr("Вход составного блока");
}

CompositeSide* InternalInput::compositeSide() const
{
    // A scene without an owner composite has no side to offer, so callers must expect null.
    Composite* owner = graphicsScene()->ownerComposite();
    return owner ? owner->inputSide() : nullptr;
}

QLine InternalInput::stubLine() const
{
    return QLine(-gridStep(), 0, 0, 0);
}

bool InternalInput::isSource() const
{
    return true;
}

bool InternalInput::simulatorLabelOnRight() const
{
    return !wire()->isZeroLengthPinLink();
}

QPointF InternalInput::pinPos() const
{
    // Tests the same condition as simulatorLabelOnRight, so that position and side of the label
    // agree; both need a wire.
    if (wire()->isZeroLengthPinLink())
        return QPointF(positionX() + boxLeft() - 3, positionY());
    return QPointF(positionX(), positionY());
}

std::unique_ptr<InternalPinItem> InternalInput::createClone(CloningMap& map, GraphicsScene* scene) const
{
    return recordedCopy<InternalInput>(map, scene);
}

int InternalInput::boxLeft() const
{
    // With a text height of 15 and a straight part of 30 the sum is 13 + 1 + 7 + 30, which puts
    // the left edge at -51.
    return -(gridStep() + 1 + textHeight() / 2 + straightWidth());
}
