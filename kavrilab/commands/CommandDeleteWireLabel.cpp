#include "CommandDeleteWireLabel.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"
#include "items/ItemRects.h"

CommandDeleteWireLabel::CommandDeleteWireLabel(AbstractWireLabel* label)
    : label(label)
{
}

CommandDeleteWireLabel::~CommandDeleteWireLabel() = default;

void CommandDeleteWireLabel::redo()
{
    label->removeFromScene();
    label->detach();
    owned.reset(label);
}

void CommandDeleteWireLabel::undo()
{
    label->attach();
    label->addToScene();
    owned.release();
}

QVector<QRectF> CommandDeleteWireLabel::changedRects() const
{
    return {boundingRectWithChildren(label)};
}

QVector<AbstractComponent*> CommandDeleteWireLabel::components() const
{
    return {label->wire()};
}
