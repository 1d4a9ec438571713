/*
 * Exchanges block numbers, keeping the replaced one for the next swap.
 */
#include "CommandChangeBlockIdNumber.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractBlock.h"

CommandChangeBlockIdNumber::CommandChangeBlockIdNumber(AbstractBlock* block, BlockIdNumber number)
    : block(block)
    , other(block->graphicsScene()->blockById(number))
    , number(number)
{
}

void CommandChangeBlockIdNumber::swap()
{
    BlockIdNumber const previous = block->idNumber();
    if (other)
        other->setIdNumber(previous);
    block->setIdNumber(number);
    // Going from 1 to 3 keeps 1 here, so the next swap gives the block 1 and the other block 3
    // again.
    number = previous;
}

QVector<AbstractComponent*> CommandChangeBlockIdNumber::components() const
{
    return {block};
}
