#pragma once

#include "AbstractCommandSwap.h"

#include "items/BlockIdNumber.h"

class AbstractBlock;

// Gives a block a new number; a block of the same scene that holds that number gets the block's
// old one, so the two exchange their numbers.
class CommandChangeBlockIdNumber : public AbstractCommandSwap {
public:
    // The holder of the number is looked up once, here.
    CommandChangeBlockIdNumber(AbstractBlock* block, BlockIdNumber number);

    void swap() override;
    QVector<AbstractComponent*> components() const override;

private:
    AbstractBlock* block;
    AbstractBlock* other;
    BlockIdNumber number;
};
