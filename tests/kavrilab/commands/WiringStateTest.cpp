/*
 * Checks the life of a drawing held by a WiringState: when it counts as active, and what refusal,
 * cancelling, restarting and destruction leave behind. Diagram descriptions taken before and after
 * show whether a drawing was removed completely, and canUndo shows whether it became an undo step.
 */
#include "WiringTest.h"

#include "cells/FormulaCell.h"

namespace {

class WiringStateTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        source = addBlock(0, 0, 1);
        sink = addBlock(520, 0, 2);
    }

    Element* source = nullptr;
    Element* sink = nullptr;
};

TEST_F(WiringStateTest, ActiveFollowsStartFinishAndCancel)
{
    // The same cell is read after each transition, so its value has to follow the changes of
    // isActive().
    Cells::FormulaCell<bool> active([this] { return wiring->isActive(); });
    EXPECT_FALSE(active.get());
    wiring->start(output(source));
    EXPECT_TRUE(active.get());
    wiring->cancel();
    EXPECT_FALSE(active.get());
    wiring->start(output(source));
    EXPECT_TRUE(active.get());
    ASSERT_TRUE(wiring->connect(input(sink, 0)));
    wiring->finish();
    EXPECT_FALSE(active.get());
    EXPECT_TRUE(undoStack()->canUndo());
}

TEST_F(WiringStateTest, NoJunctionIsBeingDrawnWithoutADrawing)
{
    HorWire* h = addHorWire(130);
    VerWire* v = addVerWire(390, {h});
    EXPECT_FALSE(wiring->isWiringJunction(h, v));
}

TEST_F(WiringStateTest, CancelWithoutDrawingDoesNothing)
{
    Lines const before = describe();
    wiring->cancel();
    EXPECT_FALSE(wiring->isActive());
    EXPECT_EQ(describe(), before);
}

TEST_F(WiringStateTest, RefusedConnectionKeepsTheDrawing)
{
    wiring->start(output(source));
    wiring->moveTo(390, 130);
    Lines const drawing = describe();
    // The drawing's own starting pin is no valid end.
    EXPECT_FALSE(wiring->connect(output(source)));
    EXPECT_TRUE(wiring->isActive());
    EXPECT_EQ(describe(), drawing);
    wiring->cancel();
}

TEST_F(WiringStateTest, StartingAgainAbandonsTheHeldDrawing)
{
    Lines const before = describe();
    wiring->start(output(source));
    wiring->moveTo(390, 130);
    // No cancel comes before this second start, so a leftover of the first drawing would show in
    // the final comparison.
    wiring->start(output(sink));
    wiring->cancel();
    EXPECT_EQ(describe(), before);
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(WiringStateTest, DestroyingTheHolderCancelsTheDrawing)
{
    Lines const before = describe();
    {
        // A separate holder, not the diagram's; leaving the block destroys it in the middle of its
        // drawing.
        WiringState holder;
        holder.start(output(source));
        holder.moveTo(390, 130);
        EXPECT_NE(describe(), before);
    }
    EXPECT_EQ(describe(), before);
    EXPECT_FALSE(undoStack()->canUndo());
}

} // namespace
