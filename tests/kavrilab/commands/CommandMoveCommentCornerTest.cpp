/*
 * Resizes a comment by dragging its corner and checks the size, the undo history and the idle
 * state of the diagram. A drag runs through the move holder: start, move, then finish, which
 * pushes a command only if the size changed. The last test drives the command directly, without
 * holder or undo stack. Sizes snap to a grid of 13 and the comment's own position stays fixed.
 */
#include "EditorTest.h"

#include "commands/CommandMoveCommentCorner.h"
#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "items/CommentLabel.h"

#include <ostream>

namespace {

class CommandMoveCommentCornerTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        comment = addFake<CommentLabel>(scene(), 26, 39);
        holder = diagram->moveCommandHolder();
    }

    void TearDown() override
    {
        // Ends a drag that a test may have left open, before the base tear-down runs.
        holder->cancel();
        EditorTest::TearDown();
    }

    CommentLabel* comment = nullptr;
    MoveState* holder = nullptr;
};

// The pointer is a position in the scene, not an offset from the start of the drag; width and
// height are the expected size.
struct CornerCase {
    char const* name;
    QPoint pointer;
    unsigned int width;
    unsigned int height;
};

void PrintTo(CornerCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CornerDragTest : public CommandMoveCommentCornerTest,
                       public ::testing::WithParamInterface<CornerCase> {};

// The comment stands at (26, 39); the corner goes to the grid point nearest to the pointer.
TEST_P(CornerDragTest, CornerFollowsTheGridNeverBelowOneStep)
{
    CornerCase const& c = GetParam();
    holder->startCornerMove(0, 0, comment);
    holder->moveTo(c.pointer.x(), c.pointer.y());
    EXPECT_EQ(comment->width(), c.width);
    EXPECT_EQ(comment->height(), c.height);
    holder->finish();
    EXPECT_EQ(comment->positionX(), 26);
    EXPECT_EQ(comment->positionY(), 39);
    // The comment starts at 260 by 195, so a drag that ends at this size leaves nothing to undo.
    EXPECT_EQ(undoStack()->canUndo(), c.width != 260 || c.height != 195);
}

// Pointer 300, 250 snaps to 299, 247, and less the position 26, 39 this gives 273 by 208. Where
// the result would be under one step, 13 is used: y 45 snaps to 39, which is the top edge itself,
// and -50 lies left of the comment.
INSTANTIATE_TEST_SUITE_P(Pointers, CornerDragTest,
                         ::testing::Values(CornerCase{"small", QPoint(70, 45), 39, 13},
                                           CornerCase{"on the grid", QPoint(300, 250), 273, 208},
                                           CornerCase{"above the top edge", QPoint(130, 0), 104, 13},
                                           CornerCase{"left of the left edge", QPoint(-50, 130), 13, 91},
                                           CornerCase{"back to the start", QPoint(290, 230), 260, 195}));

TEST_F(CommandMoveCommentCornerTest, UndoAndRedoExchangeBothSides)
{
    holder->startCornerMove(0, 0, comment);
    holder->moveTo(70, 45);
    holder->finish();
    EXPECT_FALSE(holder->isActive());
    undoStack()->undo();
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
    undoStack()->redo();
    EXPECT_EQ(comment->width(), 39u);
    EXPECT_EQ(comment->height(), 13u);
    // A second undo shows that the exchange of sizes can be repeated after a redo.
    undoStack()->undo();
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
}

TEST_F(CommandMoveCommentCornerTest, ReleaseWithoutResizingPushesNothing)
{
    // The corner itself: 26 + 260 = 286 and 39 + 195 = 234. No move follows before the release.
    holder->startCornerMove(286, 234, comment);
    EXPECT_TRUE(holder->isActive());
    EXPECT_FALSE(diagram->isIdle());
    holder->finish();
    EXPECT_TRUE(diagram->isIdle());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(comment->width(), 260u);
}

TEST_F(CommandMoveCommentCornerTest, CommandNamesTheCommentAndChangesWithEitherSide)
{
    CommandMoveCommentCorner command(comment);
    EXPECT_EQ(command.components(), QVector<AbstractComponent*>{comment});
    EXPECT_EQ(command.scene(), scene());
    EXPECT_FALSE(command.hasChanged());
    // Only the height changes: 290 snaps to 286, which keeps the width at 260, while 130 - 39
    // gives 91. One changed side is enough for the command to count as changed.
    command.moveTo(290, 130);
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_TRUE(command.hasChanged());
    // The first redo keeps the size of the drag.
    command.redo();
    EXPECT_EQ(comment->height(), 91u);
    command.undo();
    EXPECT_EQ(comment->height(), 195u);
    command.redo();
    EXPECT_EQ(comment->height(), 91u);
}

} // namespace
