/*
 * Resizes a comment label live while its corner is dragged. The stored size is the one the label
 * does not have at present, so undo and redo are the same exchange.
 */
#include "CommandMoveCommentCorner.h"

#include "editor/SnapToGrid.h"
#include "items/CommentLabel.h"

#include <algorithm>

namespace {

constexpr int minimumSide = 13;

unsigned int sideTo(int corner, int origin)
{
    // With the origin at 100, a corner snapped to 104 would give 4 and is raised to 13. A corner
    // before the origin also gives 13, so the cast never meets a negative number.
    return static_cast<unsigned int>(std::max(minimumSide, snapToGrid(corner) - origin));
}

} // namespace

CommandMoveCommentCorner::CommandMoveCommentCorner(CommentLabel* label)
    : label(label)
    , width(label->width())
    , height(label->height())
{
}

void CommandMoveCommentCorner::redo()
{
    // The drag has already set the new size, and an exchange here would revert it.
    if (!executed) {
        executed = true;
        return;
    }
    exchange();
}

void CommandMoveCommentCorner::undo()
{
    exchange();
}

QVector<AbstractComponent*> CommandMoveCommentCorner::components() const
{
    return {label};
}

void CommandMoveCommentCorner::moveTo(int x, int y)
{
    label->setWidth(sideTo(x, label->positionX()));
    label->setHeight(sideTo(y, label->positionY()));
}

bool CommandMoveCommentCorner::hasChanged() const
{
    return label->width() != width || label->height() != height;
}

void CommandMoveCommentCorner::exchange()
{
    unsigned int const w = label->width();
    label->setWidth(width);
    width = w;
    unsigned int const h = label->height();
    label->setHeight(height);
    height = h;
}
