// The scene's change of its frame size: one undoable step when the size differs, none otherwise,
// and no move of the contents; and the fitting of the frame around the contents.

#include "CaseName.h"
#include "EditorTest.h"

#include "commands/UndoStack.h"

namespace {

class GraphicsSceneEditingTest : public EditorTest {
protected:
    // The two setters run after the base set-up, which has to come first for scene() to be usable.
    // They give each test a known frame and leave no undo step behind, and the checks of canUndo()
    // rely on that.
    void SetUp() override
    {
        EditorTest::SetUp();
        scene()->setFrameWidth(2970);
        scene()->setFrameHeight(2100);
    }
};

struct FrameSizeCase {
    char const* name;
    unsigned short width;
    unsigned short height;
    bool pushed;
};

class GraphicsSceneFrameSize : public GraphicsSceneEditingTest,
                               public ::testing::WithParamInterface<FrameSizeCase> {};

TEST_P(GraphicsSceneFrameSize, PushesOneStepOnlyForADifferentSize)
{
    FrameSizeCase const c = GetParam();
    // The item stands off the origin, so a resize that shifted the contents would show in its
    // position.
    auto* item = addFake<FakeElement>(scene(), 26, 39);
    scene()->setFrameSize(c.width, c.height);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, c.width, c.height));
    EXPECT_EQ(undoStack()->canUndo(), c.pushed);
    EXPECT_EQ(item->positionX(), 26);
    EXPECT_EQ(item->positionY(), 39);
    if (!c.pushed)
        return;
    // Width and height change together, so a single undo must bring back both and empty the stack.
    undoStack()->undo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
    undoStack()->redo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, c.width, c.height));
    EXPECT_EQ(item->positionX(), 26);
    EXPECT_EQ(item->positionY(), 39);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GraphicsSceneFrameSize,
                         ::testing::Values(FrameSizeCase{"same size", 2970, 2100, false},
                                           FrameSizeCase{"width only", 3000, 2100, true},
                                           FrameSizeCase{"height only", 2970, 1300, true},
                                           FrameSizeCase{"both sides", 100, 65535, true},
                                           FrameSizeCase{"sides exchanged", 2100, 2970, true}),
                         ByCaseName());

TEST_F(GraphicsSceneEditingTest, SizeTheContentsCannotFitIsTakenBack)
{
    // The same height of 65535 is accepted in the table above with an item at y = 39. Here the
    // item begins above the frame, at y = -13, and the call throws. The refused size must leave
    // neither an undo step nor a redo step.
    addFake<FakeElement>(scene(), 0, -13);
    EXPECT_THROW(scene()->setFrameSize(2970, 65535), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(undoStack()->canRedo());
}

TEST_F(GraphicsSceneEditingTest, EmptySceneIsFittedToTheMarginAroundTheOrigin)
{
    // With no contents the frame still gets a size, 102 by 102, and its corner stays at (0, 0).
    scene()->adjustFrame();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 102, 102));
    undoStack()->undo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
}

TEST_F(GraphicsSceneEditingTest, FittedFrameIsNotFittedAgain)
{
    addFake<FakeElement>(scene(), 390, 260);
    scene()->adjustFrame();
    QRect const fitted = scene()->frameRect();
    EXPECT_EQ(scene()->fittedFrameRect(), fitted);
    scene()->adjustFrame();
    // The second adjustFrame() must push nothing, so one undo is enough to reach the initial frame
    // and empty the stack.
    undoStack()->undo();
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
}

} // namespace
