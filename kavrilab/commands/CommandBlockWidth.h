#pragma once

#include "AbstractSceneCommand.h"

class AbstractBlock;

// Sets a block's width; terminals joined straight to its outputs move with the right edge, so
// that they stay joined.
class CommandBlockWidth : public AbstractSceneCommand {
public:
    CommandBlockWidth(AbstractBlock* block, int width);

    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    void exchangeWidth();

    AbstractBlock* block;
    int width;
};
