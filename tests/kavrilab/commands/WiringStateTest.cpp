#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/UndoStack.h"
#include "commands/WiringState.h"

#include "cells/FormulaCell.h"

namespace {

class WiringStateTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        segment = addFake<FakeHorWire>(scene(), 0, 130);
        holder = diagram->wiringCommandHolder();
    }

    std::unique_ptr<ScriptedWiring> drawing(bool changes = true)
    {
        return std::make_unique<ScriptedWiring>(CommandScript{"W", &log, {segment}, changes});
    }

    CommandLog log;
    FakeHorWire* segment = nullptr;
    WiringState* holder = nullptr;
};

TEST_F(WiringStateTest, ActiveFollowsStartAndFinish)
{
    Cells::FormulaCell<bool> active([this] { return holder->isActive(); });
    EXPECT_FALSE(active.get());
    holder->start(drawing());
    EXPECT_TRUE(active.get());
    holder->finish();
    EXPECT_FALSE(active.get());
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(log, (CommandLog{"execute W", "redo W"}));
}

TEST_F(WiringStateTest, CancelRunsRedoThenUndoAndDeletes)
{
    holder->start(drawing());
    holder->cancel();
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(log, (CommandLog{"redo W", "undo W", "delete W"}));
}

TEST_F(WiringStateTest, DrawingThatChangesNothingIsDeletedAtTheEnd)
{
    holder->start(drawing(false));
    holder->finish();
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(log, (CommandLog{"execute W", "delete W"}));
}

TEST_F(WiringStateTest, CancelWithoutDrawingDoesNothing)
{
    holder->cancel();
    EXPECT_TRUE(log.empty());
}

} // namespace
