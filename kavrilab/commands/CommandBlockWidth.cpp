/*
 * Changes the width by an exchange: the width field holds whichever width the block does not have,
 * so the same step serves redo and undo. The wire repairs are kept apart, in a command list of
 * their own.
 */
#include "CommandBlockWidth.h"

#include "UndoCommands.h"

#include "items/AbstractBlock.h"
#include "items/AbstractBlockPin.h"
#include "items/AbstractPinSide.h"
#include "items/HorWire.h"

CommandBlockWidth::CommandBlockWidth(AbstractBlock* block, int width)
    : block(block)
    , width(width)
{
}

CommandBlockWidth::~CommandBlockWidth() = default;

void CommandBlockWidth::redo()
{
    // Must come before the exchange: once the right edge has moved, a straight joint may no longer
    // be found.
    movedTerminals = terminalsJoinedStraight();
    exchangeWidth();
    if (repairs) {
        repairs->redo();
        return;
    }
    repairs = std::make_unique<UndoCommands>();
    // A repair may merge or remove the wire of a later pin, so each pin's wire is read only when
    // its turn comes.
    for (AbstractBlockPin* pin : block->outputSide()->pins()) {
        if (HorWire* w = pin->wire())
            w->repairSubnet(*repairs);
    }
}

void CommandBlockWidth::undo()
{
    exchangeWidth();
    // The list exists only after a redo, so undo must never come first.
    repairs->undo();
}

QVector<AbstractComponent*> CommandBlockWidth::components() const
{
    return {block};
}

QVector<AbstractComponent*> CommandBlockWidth::terminalsJoinedStraight() const
{
    QVector<AbstractComponent*> result;
    for (AbstractBlockPin* pin : block->outputSide()->pins()) {
        HorWire* w = pin->wire();
        if (!w || !w->isZeroLengthPinLink())
            continue;
        for (AbstractPin* other : w->pins()) {
            if (other->isPinComponent())
                result.append(other->component());
        }
    }
    return result;
}

void CommandBlockWidth::exchangeWidth()
{
    // Taken before the width changes: from 80 to 100 the terminals move by 20, and the undo, with
    // 80 stored, moves them by -20.
    int const delta = width - block->width();
    for (AbstractComponent* terminal : movedTerminals)
        terminal->setPosition(terminal->positionX() + delta, terminal->positionY());
    int const previous = block->width();
    block->setWidth(width);
    width = previous;
}
