/*
 * Creates the pins once, with the command, so that every redo inserts the same pins.
 */
#include "CommandAppendBlockPins.h"

#include "items/AbstractPinHolder.h"
#include "items/Composite.h"
#include "items/CompositeSide.h"

CommandAppendBlockPins::CommandAppendBlockPins(CompositeSide* side, int count)
    : holder(side->createPins(count))
{
}

CommandAppendBlockPins::~CommandAppendBlockPins() = default;

void CommandAppendBlockPins::redo()
{
    holder->insertAtEnd();
}

// Takes pins from the end, so later additions to the side must be undone first.
void CommandAppendBlockPins::undo()
{
    holder->removeAtEnd();
}

QVector<AbstractComponent*> CommandAppendBlockPins::components() const
{
    return {holder->side()->composite()};
}
