/*
 * Makes the label once, then leaves placing, removal and ownership to the base class.
 */
#include "CommandAddWireLabel.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"

CommandAddWireLabel::CommandAddWireLabel(AbstractWire* wire, QString const& text, QPoint const& position)
    : AbstractWireLabelCommand(wire->createLabel(position))
{
    // Set while the label is still off the wire, so it enters the scene complete.
    label->setText(text);
    label->setSelectionState(wire->selectionState());
}

CommandAddWireLabel::~CommandAddWireLabel() = default;

void CommandAddWireLabel::redo()
{
    putOn();
}

void CommandAddWireLabel::undo()
{
    takeOff();
}
