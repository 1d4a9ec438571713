/*
 * Hands both directions to the base class: redo takes the label off, undo puts it back.
 */
#include "CommandDeleteWireLabel.h"

CommandDeleteWireLabel::CommandDeleteWireLabel(AbstractWireLabel* label)
    : AbstractWireLabelCommand(label)
{
}

CommandDeleteWireLabel::~CommandDeleteWireLabel() = default;

void CommandDeleteWireLabel::redo()
{
    takeOff();
}

void CommandDeleteWireLabel::undo()
{
    putOn();
}
