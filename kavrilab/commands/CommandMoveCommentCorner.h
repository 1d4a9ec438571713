#pragma once

#include "AbstractCommandMove.h"

class CommentLabel;

// The resize of a comment by its bottom right corner: the corner follows the pointer's nearest
// grid point, and the box never gets smaller than one grid step each way.
class CommandMoveCommentCorner : public AbstractCommandMove {
public:
    // Remembers the comment's size at the start of the drag.
    explicit CommandMoveCommentCorner(CommentLabel* label);

    // The first redo keeps the size the drag gave; later ones and undo exchange the remembered
    // and the current size.
    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;
    void moveTo(int x, int y) override;
    bool hasChanged() const override;

private:
    void exchange();

    bool executed = false;
    CommentLabel* label;
    unsigned int width;
    unsigned int height;
};
