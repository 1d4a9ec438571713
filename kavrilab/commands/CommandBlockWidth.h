#pragma once

#include "AbstractSceneCommand.h"

#include <QVector>

#include <memory>

class AbstractBlock;
class UndoCommands;

// Sets a block's width; terminals joined straight to its outputs move with the right edge, so
// that they stay joined, and the nets at the outputs are repaired for the new geometry.
class CommandBlockWidth : public AbstractSceneCommand {
public:
    CommandBlockWidth(AbstractBlock* block, int width);
    ~CommandBlockWidth() override;

    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    QVector<AbstractComponent*> terminalsJoinedStraight() const;
    void exchangeWidth();

    AbstractBlock* block;
    int width;
    // The terminals the last redo moved; the undo moves the same ones back, since the new width
    // may have made or broken a straight joint.
    QVector<AbstractComponent*> movedTerminals;
    // Recorded at the first redo, replayed afterwards.
    std::unique_ptr<UndoCommands> repairs;
};
