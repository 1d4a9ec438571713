#include "CommandAddWireLabel.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"
#include "items/ItemRects.h"

CommandAddWireLabel::CommandAddWireLabel(AbstractWire* wire, QString const& text, QPoint const& position)
    : owned(wire->createLabel(position))
{
    label = owned.get();
    label->setText(text);
    label->setSelectionState(wire->selectionState());
}

CommandAddWireLabel::~CommandAddWireLabel() = default;

void CommandAddWireLabel::redo()
{
    label->attach();
    label->addToScene();
    owned.release();
}

void CommandAddWireLabel::undo()
{
    label->removeFromScene();
    label->detach();
    owned.reset(label);
}

QVector<QRectF> CommandAddWireLabel::changedRects() const
{
    return {boundingRectWithChildren(label)};
}

QVector<AbstractComponent*> CommandAddWireLabel::components() const
{
    return {label->wire()};
}
