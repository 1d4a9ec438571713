/*
 * Pushes commands that give a scene a new frame and checks the frame and the contents after the
 * push, the undo and the redo. The rectangle handed to the command is in the scene's old
 * coordinates: its size becomes the frame's size and its top left corner the new origin, so the
 * frame stays at (0, 0) and the items shift the other way. The limit tests reuse the same starting
 * frame and show that a side above 65535 is refused while the command is built, before anything
 * reaches the undo stack.
 */
#include "CaseName.h"
#include "EditorTest.h"

#include "commands/CommandAdjustSceneFrame.h"
#include "commands/UndoStack.h"

namespace {

// The second element starts left of the frame, so the tests also cover contents outside it.
class CommandAdjustSceneFrameTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        scene()->setFrameWidth(2970);
        scene()->setFrameHeight(2100);
        first = addFake<FakeElement>(scene(), 26, 39);
        second = addFake<FakeElement>(scene(), -130, 260);
    }

    QVector<QPoint> positions() const
    {
        return {QPoint(first->positionX(), first->positionY()),
                QPoint(second->positionX(), second->positionY())};
    }

    FakeElement* first = nullptr;
    FakeElement* second = nullptr;
};

TEST_F(CommandAdjustSceneFrameTest, FrameAtTheOriginChangesOnlyTheSize)
{
    undoStack()->push(std::make_unique<CommandAdjustSceneFrame>(scene(), QRect(0, 0, 1000, 500)));
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 1000, 500));
    EXPECT_EQ(positions(), (QVector<QPoint>{QPoint(26, 39), QPoint(-130, 260)}));
    undoStack()->undo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    undoStack()->redo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 1000, 500));
}

TEST_F(CommandAdjustSceneFrameTest, CornerOffTheOriginMovesTheContents)
{
    // A QRect built from two points includes both corners: the width is 233 + 156 + 1 = 390 and
    // the height 350 - 13 + 1 = 338.
    undoStack()->push(
        std::make_unique<CommandAdjustSceneFrame>(scene(), QRect(QPoint(-156, 13), QPoint(233, 350))));
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 390, 338));
    // The items move by (156, -13): (26, 39) goes to (182, 26) and (-130, 260) to (26, 247).
    EXPECT_EQ(positions(), (QVector<QPoint>{QPoint(182, 26), QPoint(26, 247)}));
    undoStack()->undo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_EQ(positions(), (QVector<QPoint>{QPoint(26, 39), QPoint(-130, 260)}));
    undoStack()->redo();
    EXPECT_EQ(positions(), (QVector<QPoint>{QPoint(182, 26), QPoint(26, 247)}));
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 390, 338));
}

TEST_F(CommandAdjustSceneFrameTest, EqualFrameIsStoredAndChangesNothing)
{
    // Without a selection to begin with, the last check would hold whatever the command did.
    first->setSelectionState(true);
    undoStack()->push(std::make_unique<CommandAdjustSceneFrame>(scene(), QRect(0, 0, 2970, 2100)));
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_EQ(positions(), (QVector<QPoint>{QPoint(26, 39), QPoint(-130, 260)}));
    // The command names no component, so the selection is cleared.
    EXPECT_FALSE(scene()->hasSelection());
}

TEST_F(CommandAdjustSceneFrameTest, NamesItsSceneAndNoComponent)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    // Built but not pushed, so these answers must hold before the command is carried out.
    CommandAdjustSceneFrame command(composite->innerScene(), QRect(0, 0, 100, 100));
    EXPECT_EQ(command.scene(), composite->innerScene());
    EXPECT_TRUE(command.components().isEmpty());
    EXPECT_TRUE(command.changedRects().isEmpty());
}


// The frame cells hold 16 bits; a longer side must not wrap to a short one.
struct FrameLimitCase {
    char const* name;
    QRect frame;
    bool refused;
};

class CommandAdjustSceneFrameLimit : public CommandAdjustSceneFrameTest,
                                     public ::testing::WithParamInterface<FrameLimitCase> {};

TEST_P(CommandAdjustSceneFrameLimit, RefusesSidesLongerThanSixteenBits)
{
    FrameLimitCase const& c = GetParam();
    if (!c.refused) {
        undoStack()->push(std::make_unique<CommandAdjustSceneFrame>(scene(), c.frame));
        EXPECT_EQ(scene()->frameRect(), QRect(QPoint(0, 0), c.frame.size()));
        return;
    }
    EXPECT_THROW(std::make_unique<CommandAdjustSceneFrame>(scene(), c.frame),
                 GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
}

// 65535 is the largest unsigned value of 16 bits. Cut to 16 bits, 65536 would become 0 and 65536 +
// 1000 would become 1000, which looks like an ordinary width.
INSTANTIATE_TEST_SUITE_P(Sides, CommandAdjustSceneFrameLimit,
                         ::testing::Values(FrameLimitCase{"Largest", QRect(0, 0, 65535, 65535), false},
                                           FrameLimitCase{"WidthOneMore", QRect(0, 0, 65536, 100), true},
                                           FrameLimitCase{"HeightOneMore", QRect(0, 0, 100, 65536), true},
                                           FrameLimitCase{"WrapsToSmall", QRect(0, 0, 65536 + 1000, 500), true}),
                         ByCaseName());

} // namespace
