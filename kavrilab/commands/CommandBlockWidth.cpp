#include "CommandBlockWidth.h"

#include "items/AbstractBlock.h"
#include "items/AbstractBlockPin.h"
#include "items/AbstractPinSide.h"
#include "items/HorWire.h"

CommandBlockWidth::CommandBlockWidth(AbstractBlock* block, int width)
    : block(block)
    , width(width)
{
}

void CommandBlockWidth::redo()
{
    exchangeWidth();
}

void CommandBlockWidth::undo()
{
    exchangeWidth();
}

QVector<AbstractComponent*> CommandBlockWidth::components() const
{
    return {block};
}

void CommandBlockWidth::exchangeWidth()
{
    int const delta = width - block->width();
    for (AbstractBlockPin* pin : block->outputSide()->pins()) {
        HorWire* w = pin->wire();
        if (!w || !w->isZeroLengthPinLink())
            continue;
        for (AbstractPin* other : w->pinList()) {
            if (!other->isPinComponent())
                continue;
            AbstractComponent* terminal = other->component();
            terminal->setPosition(terminal->positionX() + delta, terminal->positionY());
        }
    }
    int const previous = block->width();
    block->setWidth(width);
    width = previous;
}
