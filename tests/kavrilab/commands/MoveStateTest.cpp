/*
 * Runs scripted and real selection drags through the diagram's move holder and checks where each
 * one ends up. A test starts a drag, may move it, then finishes or cancels it, and looks at the
 * holder's active state, the undo stack and the item's position. The scripted drags also write to
 * a log shared through the fixture, which shows whether a command was executed or deleted.
 */
#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "items/Element.h"

#include "cells/FormulaCell.h"

namespace {

// A drag that shows its own cursor.
class VerticalScriptedMove : public ScriptedMove {
public:
    using ScriptedMove::ScriptedMove;
    QCursor cursor() const override { return QCursor(Qt::SizeVerCursor); }
};

class MoveStateTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        item = addFake<FakeElement>(scene(), 26, 26);
        holder = diagram->moveCommandHolder();
    }

    // A drag of the item by 13 units to the right.
    std::unique_ptr<ScriptedMove> drag(std::string name)
    {
        CommandScript script{std::move(name), &log, {item}};
        // The target is fixed, so the pointer's position does not matter: moveTo(40, 30) still
        // puts the item at x 39.
        script.onRedo = [this] { item->setPosition(39, 26); };
        script.onUndo = [this] { item->setPosition(26, 26); };
        return std::make_unique<ScriptedMove>(script);
    }

    CommandLog log;
    FakeElement* item = nullptr;
    MoveState* holder = nullptr;
};

TEST_F(MoveStateTest, ReleaseWithoutMovingPushesNothing)
{
    // Asking through a formula cell checks that start and finish both reach formulas that depend
    // on the holder's state.
    Cells::FormulaCell<bool> active([this] { return holder->isActive(); });
    holder->start(drag("M"));
    EXPECT_TRUE(active.get());
    holder->finish();
    EXPECT_FALSE(active.get());
    EXPECT_FALSE(undoStack()->canUndo());
    // An unmoved drag is destroyed at release without having been executed.
    EXPECT_EQ(log, (CommandLog{"delete M"}));
}

// The window's closing path finishes whatever may be held.
TEST_F(MoveStateTest, FinishWithoutADragDoesNothing)
{
    holder->finish();
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_TRUE(log.empty());
}

TEST_F(MoveStateTest, ChangedDragIsPushedThroughItsScene)
{
    holder->start(drag("M"));
    holder->moveTo(40, 30);
    holder->finish();
    EXPECT_FALSE(holder->isActive());
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(item->positionX(), 39);
    EXPECT_EQ(log, (CommandLog{"execute M"}));
}

TEST_F(MoveStateTest, CancelPutsTheDiagramBack)
{
    holder->start(drag("M"));
    holder->moveTo(40, 30);
    // The item moves during the drag, before anything is pushed, so cancel has a real change to
    // take back.
    EXPECT_EQ(item->positionX(), 39);
    holder->cancel();
    EXPECT_FALSE(holder->isActive());
    EXPECT_EQ(item->positionX(), 26);
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(MoveStateTest, StartWhileHeldFinishesTheHeldDragFirst)
{
    holder->start(drag("M"));
    holder->moveTo(40, 30);
    holder->start(drag("N"));
    EXPECT_TRUE(holder->isActive());
    EXPECT_TRUE(undoStack()->canUndo());
    // Only M is logged: N is held but not yet executed.
    EXPECT_EQ(log, (CommandLog{"execute M"}));
    holder->finish();
}

TEST_F(MoveStateTest, RefusedPushLeavesTheHolderIdle)
{
    CommandScript script{"M", &log, {item}};
    script.onRedo = [this] { item->setPosition(70000, 26); };
    script.onUndo = [this] { item->setPosition(26, 26); };
    holder->start(std::make_unique<ScriptedMove>(script));
    holder->moveTo(70000, 26);
    // The limits are enforced at the release; the moveTo before it must pass without throwing.
    EXPECT_THROW(holder->finish(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(undoStack()->canRedo());
}

TEST_F(MoveStateTest, CursorIsTheHeldDragsOwn)
{
    holder->start(std::make_unique<VerticalScriptedMove>(CommandScript{"M", &log, {item}}));
    EXPECT_EQ(holder->cursor().shape(), Qt::SizeVerCursor);
    holder->cancel();
    holder->start(scene(), 0, 0);
    EXPECT_EQ(holder->cursor().shape(), Qt::ArrowCursor);
    holder->cancel();
}

TEST_F(MoveStateTest, SelectionDragStartedWhileAnotherIsHeldComesAfterIt)
{
    auto* element = new Element(3, scene());
    element->setPosition(0, 0);
    element->addToScene();
    element->setSelectionState(true);
    holder->start(scene(), 0, 0);
    holder->moveTo(26, 0);
    holder->start(scene(), 26, 0);
    // The second start has pushed the first drag as an undo step of its own.
    EXPECT_TRUE(undoStack()->canUndo());
    // This drag counts from its own start (26, 0), so it adds only 39 to y. The first undo
    // therefore resets y, and the second resets x.
    holder->moveTo(26, 39);
    holder->finish();
    EXPECT_EQ(element->positionX(), 26);
    EXPECT_EQ(element->positionY(), 39);
    undoStack()->undo();
    EXPECT_EQ(element->positionY(), 0);
    undoStack()->undo();
    EXPECT_EQ(element->positionX(), 0);
}

} // namespace
