/*
 * Drags blocks, wires, labels and constants through simulated pointer positions and compares the
 * diagram before, during and after the drag. A test builds a small diagram, gives the holder a
 * start point and what to drag, moves the pointer, and then either finishes the drag, which
 * records an undo step if something has moved, or cancels it. Whole states are compared as the
 * text of describe(), so a wire that was cut, added or left over shows up as a changed line. That
 * text carries no selection, which is therefore checked separately.
 */
#include "MoveTest.h"

#include "commands/CommandMove.h"
#include "items/AbstractWire.h"
#include "items/Constant.h"
#include "items/ItemRects.h"
#include "items/OutputAddress.h"
#include "items/WireLabel.h"

#include <ostream>
#include <string>

namespace {

// Joined lines, for comparing a description with an expected one.
std::string lines(QStringList const& list)
{
    // The join puts no newline after the last entry, so the expected text matches only a
    // description that ends without one.
    return list.join("\n").toStdString();
}

// The pointer's offset from the start of the drag, and the offset the block is expected to make.
// The grid step is 13 and each axis is rounded on its own to the nearest step: 19 is 1.46 steps
// and gives 13, 20 is 1.54 steps and gives 26, and -46 is -3.54 steps and gives -52.
struct OffsetCase {
    int dx;
    int dy;
    int movedX;
    int movedY;
};

// googletest finds this overload by the type of its argument and uses it to name the parameter of
// a failing case, instead of dumping the bytes of the struct.
void PrintTo(OffsetCase const& c, std::ostream* os)
{
    *os << "offset " << c.dx << "," << c.dy;
}

class GridOffset : public MoveTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(GridOffset, BlockMovesByTheOffsetRoundedToTheGrid)
{
    OffsetCase const c = GetParam();
    Element* a = addElement("A", 26, 52);
    a->setSelectionState(true);
    // The start point lies off the grid on purpose: it is the pointer's offset that is rounded,
    // not its position.
    holder->start(scene(), 101, 97);
    holder->moveTo(101 + c.dx, 97 + c.dy);
    EXPECT_EQ(a->positionX(), 26 + c.movedX);
    EXPECT_EQ(a->positionY(), 52 + c.movedY);
    holder->finish();
    // A drag that rounds to nothing on both axes, such as 6,-6, must leave no undo step.
    EXPECT_EQ(undoStack()->canUndo(), c.movedX != 0 || c.movedY != 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, GridOffset,
                         ::testing::Values(OffsetCase{0, 0, 0, 0}, OffsetCase{6, -6, 0, 0},
                                           OffsetCase{7, -7, 13, -13}, OffsetCase{19, 20, 13, 26},
                                           OffsetCase{-20, 32, -26, 26}, OffsetCase{-45, -46, -39, -52}));

// A drives one wire that also carries the first inputs of B and C.
class SharedOutputWire : public MoveTest {
protected:
    void SetUp() override
    {
        MoveTest::SetUp();
        a = addElement("A", 0, 0);
        b = addElement("B", 390, 0);
        c = addElement("C", 650, 0);
        w = addHorWire("w", 39, {out(a), in(b, 0), in(c, 0)});
        a->setSelectionState(true);
        // Taken after A is selected and before any drag, so it is the state that undo, cancel and
        // a refused drag have to reproduce.
        before = describe();
    }

    Element* a = nullptr;
    Element* b = nullptr;
    Element* c = nullptr;
    HorWire* w = nullptr;
    std::string before;
};

// Only A is selected, so w follows its output from y 39 to 65. The inputs of B and C stay at y 39:
// each gets a stub there (new1, new2) and a vertical joint down to w. The joints stand at the x of
// the input pins, 13 left of the blocks: 390 - 13 = 377 and 650 - 13 = 637.
TEST_F(SharedOutputWire, WireFollowsTheOutputAndTheOtherInputsAreCutOffAndJoinedBack)
{
    holder->start(scene(), 100, 50);
    holder->moveTo(113, 76);
    EXPECT_EQ(describe(), lines({
                              "A at 13,26 A.in0->- A.in1->- A.out->w",
                              "B at 390,0 B.in0->new1 B.in1->- B.out->-",
                              "C at 650,0 C.in0->new2 C.in1->- C.out->-",
                              "new1 y=39 pins=B.in0 ver=new3 labels=",
                              "new2 y=39 pins=C.in0 ver=new4 labels=",
                              "new3 x=377 hor=new1,w labels=",
                              "new4 x=637 hor=new2,w labels=",
                              "w y=65 pins=A.out ver=new3,new4 labels=",
                          }));
}

TEST_F(SharedOutputWire, PushedDragKeepsTheNetAndUndoRedoRestoreEveryState)
{
    holder->start(scene(), 100, 50);
    dragBy(100, 50, 13, 26);
    ASSERT_TRUE(undoStack()->canUndo());
    // The inputs are on other wires than the output now, so the net is gathered across the joints;
    // both inputs must still belong to it.
    QVector<AbstractWire*> const net = AbstractWire::collectNetWires(out(a)->wire());
    EXPECT_TRUE(net.contains(in(b, 0)->wire()));
    EXPECT_TRUE(net.contains(in(c, 0)->wire()));
    std::string const after = describe();

    undoStack()->undo();
    EXPECT_EQ(describe(), before);
    // Undo has to leave A selected and B unselected, as they were before the drag.
    EXPECT_TRUE(a->selectionState());
    EXPECT_FALSE(b->selectionState());
    undoStack()->redo();
    EXPECT_EQ(describe(), after);
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

TEST_F(SharedOutputWire, DragBackToTheStartIsDroppedAndLeavesTheDiagramAsBefore)
{
    holder->start(scene(), 100, 50);
    // An offset of 60,60 rounds to 65,65, so stubs and joints exist at this point. The next move
    // is 3,-6 from the start, rounds to 0,0 and has to take them away again.
    holder->moveTo(160, 110);
    EXPECT_NE(describe(), before);
    holder->moveTo(103, 44);
    holder->finish();
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(describe(), before);
    // The counts look at the scene itself: w is the one horizontal wire left, and no stub or joint
    // stays behind.
    EXPECT_EQ(countOf<HorWire>(), 1);
    EXPECT_EQ(countOf<VerWire>(), 0);
}

TEST_F(SharedOutputWire, CancelledDragPutsEverythingBack)
{
    holder->start(scene(), 100, 50);
    holder->moveTo(160, 110);
    holder->cancel();
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(describe(), before);
}

TEST_F(SharedOutputWire, DragBeyondTheCoordinateRangeIsRefusedAndLeavesTheDiagramAsBefore)
{
    holder->start(scene(), 100, 50);
    // 70005 is 5385 whole grid steps, so rounding does not alter it. The move itself is accepted;
    // the limit is checked when the drag is finished, and the exception must leave the holder
    // inactive with neither an undo nor a redo step.
    holder->moveTo(100 + 70005, 50);
    EXPECT_THROW(holder->finish(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_FALSE(holder->isActive());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(undoStack()->canRedo());
    EXPECT_EQ(describe(), before);
}

TEST_F(SharedOutputWire, DragWithNothingSelectedRecordsNothing)
{
    a->setSelectionState(false);
    // The command is first built directly, to show that a large offset does not count as a change
    // when there is nothing to move. The same is then tried through the holder, which must not
    // push such a command.
    CommandMove move(100, 50, scene());
    move.moveTo(300, 300);
    EXPECT_FALSE(move.hasChanged());
    EXPECT_TRUE(move.components().isEmpty());
    holder->start(scene(), 100, 50);
    dragBy(100, 50, 200, 200);
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(a->positionX(), 0);
}

// The wire is not selected, but both of its pins move by the same offset. It follows them from y
// 39 to 52 and needs no stub or joint.
TEST_F(MoveTest, TwoDraggedBlocksKeepTheWireBetweenThem)
{
    Element* a = addElement("A", 0, 0);
    Element* b = addElement("B", 390, 0);
    addHorWire("w", 39, {out(a), in(b, 0)});
    a->setSelectionState(true);
    b->setSelectionState(true);
    std::string const before = describe();
    holder->start(scene(), 0, 0);
    dragBy(0, 0, 26, 13);
    EXPECT_EQ(describe(), lines({
                              "A at 26,13 A.in0->- A.in1->- A.out->w",
                              "B at 416,13 B.in0->w B.in1->- B.out->-",
                              "w y=52 pins=A.out,B.in0 ver= labels=",
                          }));
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// With w selected too, the joint moves sideways with the wire: it stands at x 403, which is the
// pin's 377 plus the 26 of the drag. Were only A selected, the joint would stay at the pin's x.
// The stub new1 keeps B's input at y 39 and reaches to the joint.
TEST_F(MoveTest, SelectedWireTakesTheJointsToThePinsLeftBehindAlong)
{
    Element* a = addElement("A", 0, 0);
    Element* b = addElement("B", 390, 0);
    HorWire* w = addHorWire("w", 39, {out(a), in(b, 0)});
    a->setSelectionState(true);
    w->setSelectionState(true);
    std::string const before = describe();
    holder->start(scene(), 0, 0);
    dragBy(0, 0, 26, 39);
    EXPECT_EQ(describe(), lines({
                              "A at 26,39 A.in0->- A.in1->- A.out->w",
                              "B at 390,0 B.in0->new1 B.in1->- B.out->-",
                              "new1 y=39 pins=B.in0 ver=new2 labels=",
                              "new2 x=403 hor=new1,w labels=",
                              "w y=78 pins=A.out ver=new2 labels=",
                          }));
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// A output on w, B input on w; w carries a label and hangs below another wire through v.
class WireDrag : public MoveTest {
protected:
    void SetUp() override
    {
        MoveTest::SetUp();
        a = addElement("A", 0, 0);
        b = addElement("B", 390, 0);
        w = addHorWire("w", 39, {out(a), in(b, 0)});
        // The label sits 13 above the wire, at y 26 against 39; the tests below rely on this
        // distance being kept.
        label = addLabel("L", w, "net", 312, 26);
        top = addHorWire("top", -65);
        v = addVerWire("v", 325, {top, w});
        side = addLabel("M", v, "net", 325, 0);
        before = describe();
    }

    Element* a = nullptr;
    Element* b = nullptr;
    HorWire* w = nullptr;
    AbstractWireLabel* label = nullptr;
    HorWire* top = nullptr;
    VerWire* v = nullptr;
    AbstractWireLabel* side = nullptr;
    std::string before;
};

// The pointer moves by 50,30. The horizontal part is dropped and 30 rounds to 26, so w goes to y
// 65 and L from 26 to 52 at an unchanged x. Neither block moves, so both pins are cut off and
// joined back at their own x, 273 and 377. The joint v keeps its place and its label, and still
// hangs on w.
TEST_F(WireDrag, HorizontalWireMovesWithItsLabelsOnlyVerticallyAndLeavesEveryPin)
{
    holder->start(100, 39, w);
    holder->moveTo(150, 69);
    EXPECT_EQ(describe(), lines({
                              "A at 0,0 A.in0->- A.in1->- A.out->new1",
                              "B at 390,0 B.in0->new2 B.in1->- B.out->-",
                              "L at 312,52",
                              "M at 325,0",
                              "new1 y=39 pins=A.out ver=new3 labels=",
                              "new2 y=39 pins=B.in0 ver=new4 labels=",
                              "new3 x=273 hor=new1,w labels=",
                              "new4 x=377 hor=new2,w labels=",
                              "top y=-65 pins= ver=v labels=",
                              "v x=325 hor=top,w labels=M",
                              "w y=65 pins= ver=v,new3,new4 labels=L",
                          }));
    holder->cancel();
    EXPECT_EQ(describe(), before);
}

// Of the offset 26,40 only the 26 counts. A vertical wire holds no pins here, so the two
// horizontal wires stay as they are and no stub is made; A's output is still on w itself.
TEST_F(WireDrag, VerticalWireMovesWithItsLabelsOnlyHorizontallyAndCutsNothing)
{
    holder->start(325, 0, v);
    holder->moveTo(351, 40);
    EXPECT_EQ(v->coordinate(), 351);
    EXPECT_EQ(side->positionX(), 351);
    EXPECT_EQ(side->positionY(), 0);
    EXPECT_EQ(countOf<HorWire>(), 2);
    EXPECT_EQ(countOf<VerWire>(), 1);
    EXPECT_EQ(out(a)->wire(), w);
    holder->finish();
    ASSERT_TRUE(undoStack()->canUndo());
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

TEST_F(WireDrag, LabelMovesAloneInBothDirections)
{
    holder->start(312, 26, dynamic_cast<WireLabel*>(label));
    // The offset 13,-14 rounds to 13,-13, which takes the label from 312,26 to 325,13. Its wire
    // must not follow.
    dragBy(312, 26, 13, -14);
    EXPECT_EQ(label->positionX(), 325);
    EXPECT_EQ(label->positionY(), 13);
    EXPECT_EQ(w->coordinate(), 39);
    ASSERT_TRUE(undoStack()->canUndo());
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// Here the wire is moved by A's output and not by the pointer. Its label has to go down by the
// same 26, from y 26 to 52, without a change of x.
TEST_F(WireDrag, LabelsOfAFollowingWireKeepTheirHeightAboveIt)
{
    a->setSelectionState(true);
    holder->start(scene(), 0, 0);
    holder->moveTo(0, 26);
    EXPECT_EQ(w->coordinate(), 65);
    EXPECT_EQ(label->positionX(), 312);
    EXPECT_EQ(label->positionY(), 52);
    holder->cancel();
    EXPECT_EQ(describe(), before);
}

// The left wire is dragged down onto the line of the right one, which it meets at v.
TEST_F(MoveTest, FirstExecutionRepairsTheWiresTheDragTouched)
{
    Element* a = addElement("A", 0, 0);
    Element* b = addElement("B", 650, 91);
    HorWire* left = addHorWire("left", 39, {out(a)});
    HorWire* right = addHorWire("right", 130, {in(b, 0)});
    addVerWire("v", 455, {left, right});
    std::string const before = describe();
    holder->start(300, 39, left);
    holder->moveTo(300, 130);
    // While the drag runs nothing is merged yet: left, right and the stub at A's output are three
    // horizontal wires, and v and the stub's joint are two vertical ones.
    EXPECT_EQ(countOf<HorWire>(), 3);
    EXPECT_EQ(countOf<VerWire>(), 2);
    holder->finish();
    ASSERT_TRUE(undoStack()->canUndo());
    // The two collinear wires are one now, the joint of no length between them is gone; the stub
    // to A and its joint stay.
    EXPECT_EQ(countOf<HorWire>(), 2);
    EXPECT_EQ(countOf<VerWire>(), 1);
    EXPECT_EQ(out(a)->wire()->connectedWires().size(), 1);
    // Both pins' wires meet at the same single joint, which shows that A is still connected to B
    // after the merge.
    EXPECT_EQ(in(b, 0)->wire()->connectedWires(), out(a)->wire()->connectedWires());
    std::string const after = describe();
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
    // Redo must arrive at the repaired state, not at the one the bare move would give.
    undoStack()->redo();
    EXPECT_EQ(describe(), after);
}

struct GlueCase {
    char const* name;
    // The other end of the direct joint is a block input rather than a register output.
    bool toBlock;
    // The constant, which drives the joint, is dragged rather than the other end.
    bool dragConstant;
    // True exactly when the constant is not the dragged end, since the pull goes from the driven
    // end to the constant and not back.
    bool otherFollows;
};

void PrintTo(GlueCase const& c, std::ostream* os)
{
    *os << c.name;
}

class DirectJoint : public MoveTest, public ::testing::WithParamInterface<GlueCase> {};

TEST_P(DirectJoint, DrivenEndPullsTheConstantAndTheConstantPullsNothing)
{
    GlueCase const c = GetParam();
    Element* b = c.toBlock ? addElement("B", 390, 0) : nullptr;
    OutputAddress* o = c.toBlock ? nullptr : addTerminal<OutputAddress>("O", 377, 39);
    AbstractComponent* other = b ? static_cast<AbstractComponent*>(b) : o;
    AbstractPin* otherPin = b ? in(b, 0) : static_cast<AbstractPin*>(o);
    Constant* k = addTerminal<Constant>("K", 377, 39);
    HorWire* w = addHorWire("w", 39, {k, otherPin});
    // The constant and the other pin both lie at 377,39. Without a joint of no length, the test
    // would exercise the ordinary stretching of a wire.
    ASSERT_TRUE(w->isZeroLengthPinLink());
    AbstractComponent* dragged = c.dragConstant ? static_cast<AbstractComponent*>(k) : other;
    AbstractComponent* follower = c.dragConstant ? other : static_cast<AbstractComponent*>(k);
    // A block starts at 390,0 and a terminal at 377,39, so the expected position is worked out
    // from where the follower began.
    int const followerX = follower->positionX();
    int const followerY = follower->positionY();
    dragged->setSelectionState(true);
    std::string const before = describe();

    holder->start(scene(), 0, 0);
    dragBy(0, 0, 13, 26);
    EXPECT_EQ(follower->positionX(), c.otherFollows ? followerX + 13 : followerX);
    EXPECT_EQ(follower->positionY(), c.otherFollows ? followerY + 26 : followerY);
    EXPECT_EQ(k->wire() == otherPin->wire(), c.otherFollows);
    // This holds in all four cases, because the constant is either dragged or pulled along: 39 +
    // 26 = 65.
    EXPECT_EQ(k->pinY(), 65);
    if (c.otherFollows) {
        EXPECT_EQ(countOf<HorWire>(), 1);
        EXPECT_TRUE(k->wire()->isZeroLengthPinLink());
    }
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

INSTANTIATE_TEST_SUITE_P(Joints, DirectJoint,
                         ::testing::Values(GlueCase{"BlockPullsConstant", true, false, true},
                                           GlueCase{"ConstantLeavesBlock", true, true, false},
                                           GlueCase{"OutputRegisterPullsConstant", false, false, true},
                                           GlueCase{"ConstantLeavesOutputRegister", false, true, false}),
                         [](::testing::TestParamInfo<GlueCase> const& info) {
                             // googletest builds the test's name from this string, so each case
                             // needs a distinct name made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A constant joined straight to a block's input follows the block's drag and lies left of it, at
// the left edge of a level as wide as a frame can be. After a first drag the scene knows a bound
// of the level; the second drag takes the constant beyond the edge and must still be refused.
class DragAtTheGeometryLimit : public MoveTest {};

TEST_F(DragAtTheGeometryLimit, FollowingConstantCountsForTheLimit)
{
    Element* b = addElement("B", 1300, 0);
    Constant* k = addTerminal<Constant>("K", 1287, 39);
    addHorWire("w", 39, {k, in(b, 0)});
    scene()->setFrameWidth(65535);
    int const left = scene()->contentsRect().left();
    ASSERT_EQ(left, alignedRect(boundingRectWithChildren(k)).left());
    // K, and not B, has to mark the left edge of the contents. Otherwise a refusal would not show
    // that the constant is counted although only B is selected.
    ASSERT_LT(left, alignedRect(boundingRectWithChildren(b)).left());
    // The constant's left edge comes to 0 to 12 units right of the frame's.
    int const steps = left / 13;
    b->setSelectionState(true);
    holder->start(scene(), 0, 0);
    // The division drops the remainder, so the drag stops short of the edge by less than one step.
    // A left edge of 1270, for example, gives 97 steps, and the drag of -1261 leaves it at 9.
    dragBy(0, 0, -13 * steps, 0);
    ASSERT_EQ(b->positionX(), 1300 - 13 * steps);
    ASSERT_EQ(k->positionX(), 1287 - 13 * steps);
    std::string const before = describe();

    holder->start(scene(), 0, 0);
    // One more step takes the constant's edge from 0 to 12 down to -13 to -1.
    holder->moveTo(-13, 0);
    EXPECT_THROW(holder->finish(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(describe(), before);
    // Only redo is checked, since the first drag is still there to be undone.
    EXPECT_FALSE(undoStack()->canRedo());
}

} // namespace
