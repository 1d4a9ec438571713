/*
 * Draws wires into a ready-made net and compares text descriptions of the whole diagram before and
 * after. A test drives `wiring` through start, moveTo, addCorner and connect, then ends the
 * drawing with finish, which pushes one undo step, or with cancel, which pushes none. Coordinates
 * in the expected lines follow from the block positions and the pin offsets given at WiringTest.
 * TargetTest asks canConnect about possible ends while a drawing is held, and StubWiringTest
 * starts from the free end of an existing wire.
 */
#include "WiringTest.h"

#include "commands/WiringCommand.h"

#include <ostream>

namespace {

// A net of two horizontal wires at y 195 and 299 joined by a vertical wire at x 455: the upper one
// links the output of block 3 with the first input of block 2, the lower one runs from the
// junction to the first input of block 5. Block 4's first input, at (637, 39), is free.
class WiringCommandTest : public WiringTest {
protected:
    // Wires must be given the rows of their pins: block 3 at y 156 has its output at 156 + 39 =
    // 195, the row of block 2's first input too, and block 5 at y 260 has its first input at 299.
    // The vertical wire comes last because it links both horizontal ones.
    void SetUp() override
    {
        WiringTest::SetUp();
        upperSource = addBlock(0, 156, 3);
        upperSink = addBlock(650, 156, 2);
        lowerSink = addBlock(650, 260, 5);
        spare = addBlock(650, 0, 4);
        upper = addHorWire(195, {output(upperSource), input(upperSink, 0)});
        lower = addHorWire(299, {input(lowerSink, 0)});
        branch = addVerWire(455, {upper, lower});
    }

    // Starts a drawing at block 4's free input and moves its end to (520, 100), right of the
    // junction and above the upper wire.
    void drawFromSpareInput()
    {
        wiring->start(input(spare, 0));
        wiring->moveTo(520, 100);
    }

    // Pushes the drawing and checks that undo gives back `before` and redo the pushed state.
    void finishAndCheckUndoRedo(Lines const& before, Lines const& expected)
    {
        wiring->finish();
        EXPECT_FALSE(wiring->isActive());
        EXPECT_EQ(describe(), expected);
        undoStack()->undo();
        EXPECT_EQ(describe(), before);
        undoStack()->redo();
        EXPECT_EQ(describe(), expected);
        // The second undo shows that redo leaves a command that can be taken back again. It also
        // means that the helper returns with the drawing undone.
        undoStack()->undo();
        EXPECT_EQ(describe(), before);
    }

    // Not owned here: the helpers release these objects once they are in the scene, so the fixture
    // must not delete them.
    Element* upperSource = nullptr;
    Element* upperSink = nullptr;
    Element* lowerSink = nullptr;
    Element* spare = nullptr;
    HorWire* upper = nullptr;
    HorWire* lower = nullptr;
    VerWire* branch = nullptr;
};

// Sorting the joined list as describe() does makes the order of the expected lines irrelevant.
// Lists inside a line are not sorted here and must already be in text order, where 39 comes after
// 299, as in h=[195,299,39].
Lines withPins(QStringList lines, QStringList const& pins)
{
    return sorted(lines + pins);
}

// The fixture's wires as they read while a drawing leaves them alone. A test that adds a junction
// to one of them has to write its line anew, since the list of joined wires or the extent changes.
QStringList const fixtureWires{"H y=195 x=273..637 pins=[2.in0,3.out0] v=[455] labels=[]",
                               "H y=299 x=455..637 pins=[5.in0] v=[455] labels=[]",
                               "V x=455 y=195..299 h=[195,299] dots=2/2"};

// Block 4's first input is not listed, so a test using this list adds that line itself, free or
// wired, along with the pins of blocks it creates. A pin left out makes the comparison fail.
QStringList const netPins{"pin 2.in0 -> H y=195", "pin 2.in1 -> free", "pin 2.out0 -> free",
                          "pin 3.in0 -> free",    "pin 3.in1 -> free", "pin 3.out0 -> H y=195",
                          "pin 5.in0 -> H y=299", "pin 5.in1 -> free", "pin 5.out0 -> free",
                          "pin 4.in1 -> free",    "pin 4.out0 -> free"};

// The drawing follows the pin's row from x 637 to the column at 520, and connecting runs that
// column down to y 195. The upper wire keeps its extent and only gains a junction at 520.
TEST_F(WiringCommandTest, FromAPinToAWire)
{
    Lines const before = describe();
    drawFromSpareInput();
    ASSERT_TRUE(wiring->canConnect(upper));
    ASSERT_TRUE(wiring->connect(upper));
    finishAndCheckUndoRedo(before, withPins({"H y=39 x=520..637 pins=[4.in0] v=[520] labels=[]",
                                             "V x=520 y=39..195 h=[195,39] dots=2/2",
                                             "H y=195 x=273..637 pins=[2.in0,3.out0] v=[455,520] labels=[]",
                                             "H y=299 x=455..637 pins=[5.in0] v=[455] labels=[]",
                                             "V x=455 y=195..299 h=[195,299] dots=2/2"},
                                            netPins + QStringList{"pin 4.in0 -> H y=39"}));
}

// Naming the vertical wire as well takes the end to the junction at (455, 195). The branch itself
// becomes the column: it grows from 195..299 to 39..299 and gets a third dot, so nothing remains
// at x 520.
TEST_F(WiringCommandTest, FromAPinToAJunction)
{
    Lines const before = describe();
    drawFromSpareInput();
    ASSERT_TRUE(wiring->canConnect(upper, branch));
    ASSERT_TRUE(wiring->connect(upper, branch));
    finishAndCheckUndoRedo(before, withPins({"H y=39 x=455..637 pins=[4.in0] v=[455] labels=[]",
                                             "V x=455 y=39..299 h=[195,299,39] dots=3/3",
                                             "H y=195 x=273..637 pins=[2.in0,3.out0] v=[455] labels=[]",
                                             "H y=299 x=455..637 pins=[5.in0] v=[455] labels=[]"},
                                            netPins + QStringList{"pin 4.in0 -> H y=39"}));
}

// Both pins lie at y 39, the output at x 273 and the input at 637, so the result is a single
// horizontal wire with no vertical part.
TEST_F(WiringCommandTest, FromAnOutputToAnInputOnTheSameRow)
{
    Element* driver = addBlock(0, 0, 6);
    Lines const before = describe();
    wiring->start(output(driver));
    wiring->moveTo(390, 39);
    ASSERT_TRUE(wiring->connect(input(spare, 0)));
    finishAndCheckUndoRedo(
        before, withPins(fixtureWires + QStringList{"H y=39 x=273..637 pins=[4.in0,6.out0] v=[] labels=[]"},
                         netPins + QStringList{"pin 4.in0 -> H y=39", "pin 6.in0 -> free",
                                               "pin 6.in1 -> free", "pin 6.out0 -> H y=39"}));
}

// The pointer moves on to (507, 169) after the corner, but the column stays at x 390. Connecting
// to the pin at (637, 325) stretches it down to y 325, and the last segment runs from 390 to 637.
TEST_F(WiringCommandTest, ACornerFreezesTheColumnBeforeIt)
{
    Element* driver = addBlock(0, 0, 6);
    Lines const before = describe();
    wiring->start(output(driver));
    wiring->moveTo(390, 100);
    wiring->addCorner();
    wiring->moveTo(390, 100);
    wiring->moveTo(507, 169);
    ASSERT_TRUE(wiring->connect(input(lowerSink, 1)));
    // replaceInStrings edits the list it is called on, so it gets a copy of the constant netPins.
    finishAndCheckUndoRedo(
        before, withPins(fixtureWires + QStringList{"H y=39 x=273..390 pins=[6.out0] v=[390] labels=[]",
                                                    "V x=390 y=39..325 h=[325,39] dots=2/2",
                                                    "H y=325 x=390..637 pins=[5.in1] v=[390] labels=[]"},
                         QStringList(netPins).replaceInStrings("pin 5.in1 -> free", "pin 5.in1 -> H y=325") +
                             QStringList{"pin 4.in0 -> free", "pin 6.in0 -> free", "pin 6.in1 -> free",
                                         "pin 6.out0 -> H y=39"}));
}

// The scene ends a drawing on a double click in empty space: its first press has added a corner.
TEST_F(WiringCommandTest, EndedInEmptySpaceWithAnEndStubAtTheLastCorner)
{
    // The pointer's y of 100 ends up as 104, the nearest multiple of 13. The stub there has no
    // length, 520..520, yet it is a wire of its own that holds the lower end of the column.
    Lines const before = describe();
    drawFromSpareInput();
    wiring->addCorner();
    wiring->moveTo(520, 100);
    finishAndCheckUndoRedo(
        before, withPins(fixtureWires + QStringList{"H y=39 x=520..637 pins=[4.in0] v=[520] labels=[]",
                                                    "V x=520 y=39..104 h=[104,39] dots=2/2",
                                                    "H y=104 x=520..520 pins=[] v=[520] labels=[]"},
                         netPins + QStringList{"pin 4.in0 -> H y=39"}));
}

TEST_F(WiringCommandTest, AWireFinishedAtOnceLeavesNothingButAnUndoStep)
{
    // Nothing is drawn between start and finish, but finish still pushes a command, whose undo and
    // redo must leave the diagram alone.
    Lines const before = describe();
    wiring->start(input(spare, 0));
    wiring->finish();
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(undoStack()->canUndo());
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
    undoStack()->redo();
    EXPECT_EQ(describe(), before);
}

TEST_F(WiringCommandTest, ABranchFromTheMiddleOfAWireSlidesAlongIt)
{
    // The drawing starts at the junction at x 455, but its column joins the upper wire at the
    // pointer's x, 390. The old junction stays where it was.
    Lines const before = describe();
    wiring->start(upper, branch);
    wiring->moveTo(390, 260);
    wiring->addCorner();
    wiring->moveTo(390, 260);
    finishAndCheckUndoRedo(before, withPins({"H y=195 x=273..637 pins=[2.in0,3.out0] v=[390,455] labels=[]",
                                             "V x=390 y=195..260 h=[195,260] dots=2/2",
                                             "H y=260 x=390..390 pins=[] v=[390] labels=[]",
                                             "H y=299 x=455..637 pins=[5.in0] v=[455] labels=[]",
                                             "V x=455 y=195..299 h=[195,299] dots=2/2"},
                                            netPins + QStringList{"pin 4.in0 -> free"}));
}

TEST_F(WiringCommandTest, AnExistingWireOfTheNetIsSelectedAfterwards)
{
    drawFromSpareInput();
    ASSERT_TRUE(wiring->connect(upper));
    wiring->finish();
    // The command must report one wire that was there before the drawing, not a segment just
    // drawn. Which of the three it is stays open.
    QVector<AbstractComponent*> const chosen = undoStack()->topCommand()->components();
    ASSERT_EQ(chosen.size(), 1);
    QVector<AbstractWire*> const existing{upper, lower, branch};
    EXPECT_TRUE(existing.contains(static_cast<AbstractWire*>(chosen.first())));
    EXPECT_TRUE(chosen.first()->selectionState());
}

TEST_F(WiringCommandTest, OnlyTheJunctionAtTheDrawingEndIsBeingDrawn)
{
    wiring->start(upper, branch);
    wiring->moveTo(390, 260);
    // The branch on the upper wire, then the end stub hanging on it.
    QVector<AbstractWire*> const drawn = AbstractWire::collectNetWires(upper);
    // Relies on collectNetWires giving the end of the drawing last; the two coordinate checks
    // confirm that the intended wires were picked.
    auto* column = static_cast<VerWire*>(drawn.last()->connectedWires().first());
    auto* end = static_cast<HorWire*>(drawn.last());
    ASSERT_EQ(column->coordinate(), 390);
    ASSERT_EQ(end->coordinate(), 260);
    // Only the drawn column's junction with its end stub counts. Its junction with the upper wire
    // is where the drawing is attached, and the one of upper and branch was there before.
    EXPECT_TRUE(wiring->isWiringJunction(end, column));
    EXPECT_FALSE(wiring->isWiringJunction(upper, column));
    EXPECT_FALSE(wiring->isWiringJunction(upper, branch));
    wiring->cancel();
    EXPECT_FALSE(wiring->isWiringJunction(end, column));
}

TEST_F(WiringCommandTest, ADrawingBeyondTheGeometryLimitsIsTakenBackWhole)
{
    Lines const before = describe();
    wiring->start(input(spare, 0));
    // moveTo accepts the far position; the limit is enforced in finish. The exception must leave
    // the drawing ended, the diagram unchanged and neither undo nor redo available.
    wiring->moveTo(70005, 100);
    EXPECT_THROW(wiring->finish(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_FALSE(wiring->isActive());
    EXPECT_EQ(describe(), before);
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(undoStack()->canRedo());
}

// Drawings started on the net of the fixture; each row names a target and whether the drawing
// may end on it.
struct TargetCase {
    char const* name;
    // A plain function pointer is enough because the lambdas capture nothing. The rows are built
    // before a fixture exists, so targets are looked up only when the test body calls this. The
    // WiringState is passed separately because `wiring` stays protected in the fixture.
    bool (*ask)(WiringState*, class TargetTest&);
    bool allowed;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the row.
void PrintTo(TargetCase const& c, std::ostream* os)
{
    *os << c.name;
}

// A drawing from the junction of the upper wire and the branch, and a separate net: a horizontal
// wire at y 520 from block 9's first input to an end stub at x 130.
class TargetTest : public WiringCommandTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    void SetUp() override
    {
        WiringCommandTest::SetUp();
        // Block 9 at y 481 has its first input at 481 + 39 = 520, the row of this wire.
        otherHorizontal = addHorWire(520, {input(addBlock(650, 481, 9), 0)});
        otherVertical = addVerWire(130, {otherHorizontal});
        wiring->start(upper, branch);
        wiring->moveTo(390, 260);
    }

public:
    // The last wire reached from upper is the drawing's end stub, so this is meaningful only while
    // the drawing is held.
    HorWire* drawnEnd() const { return static_cast<HorWire*>(AbstractWire::collectNetWires(upper).last()); }

    using WiringCommandTest::branch;
    using WiringCommandTest::input;
    using WiringCommandTest::lower;
    using WiringCommandTest::output;
    using WiringCommandTest::spare;
    using WiringCommandTest::upper;
    using WiringCommandTest::upperSource;

    HorWire* otherHorizontal = nullptr;
    VerWire* otherVertical = nullptr;
};

TEST_P(TargetTest, TheDrawnNetAndWiredPinsAreRefused)
{
    EXPECT_EQ(GetParam().ask(wiring, *this), GetParam().allowed);
    wiring->cancel();
}

// Refused are a wired pin and whatever already belongs to the drawn net, directly or through other
// wires. The row names become test names, so they must be unique and valid for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetTest,
    ::testing::Values(
        TargetCase{"FreePin",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.input(t.spare, 0)); }, true},
        TargetCase{"WiredPin",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.output(t.upperSource)); },
                   false},
        TargetCase{"StartWire", [](WiringState* w, TargetTest& t) { return w->canConnect(t.upper); }, false},
        TargetCase{"WireJoinedToTheStart",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.lower); }, false},
        TargetCase{"VerticalWireOfTheNet",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.branch); }, false},
        TargetCase{"DrawnSegment", [](WiringState* w, TargetTest& t) { return w->canConnect(t.drawnEnd()); },
                   false},
        TargetCase{"OtherNetsWire",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.otherHorizontal); }, true},
        TargetCase{"OtherNetsVerticalWire",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.otherVertical); }, true},
        TargetCase{"JunctionOfTheNet",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.upper, t.branch); }, false},
        TargetCase{
            "OtherNetsJunction",
            [](WiringState* w, TargetTest& t) { return w->canConnect(t.otherHorizontal, t.otherVertical); },
            true},
        // Only the horizontal wire of a junction counts.
        TargetCase{"OtherHorizontalWithTheNetsVertical",
                   [](WiringState* w, TargetTest& t) { return w->canConnect(t.otherHorizontal, t.branch); },
                   true}),
    [](::testing::TestParamInfo<TargetCase> const& info) { return std::string(info.param.name); });

// A wire from block 8's first input at (637, 390) left to x 520 and up to an end stub at y 338.
class StubWiringTest : public WiringCommandTest {
protected:
    // The stub has no pins and hangs on the column alone; their junction at (520, 338) is the free
    // end where the tests start.
    void SetUp() override
    {
        WiringCommandTest::SetUp();
        stubSink = addBlock(650, 351, 8);
        pinWire = addHorWire(390, {input(stubSink, 0)});
        stub = addHorWire(338);
        column = addVerWire(520, {pinWire, stub});
    }

    Element* stubSink = nullptr;
    HorWire* pinWire = nullptr;
    HorWire* stub = nullptr;
    VerWire* column = nullptr;
};

TEST_F(StubWiringTest, StartingAtTheFreeEndStretchesTheWire)
{
    Lines const before = describe();
    // The move shifts the existing stub from y 338 to 325 and takes the column's upper end along,
    // instead of adding a second column. The new end at x 455 is a vertical wire of no length,
    // 325..325, with one dot.
    wiring->start(stub, column);
    wiring->moveTo(455, 325);
    EXPECT_EQ(stub->coordinate(), 325);
    EXPECT_EQ(column->startCoordinate(), 325);
    wiring->addCorner();
    wiring->moveTo(455, 325);
    QStringList const others =
        fixtureWires + QStringList{"H y=390 x=520..637 pins=[8.in0] v=[520] labels=[]"};
    QStringList const pins = netPins + QStringList{"pin 4.in0 -> free", "pin 8.in0 -> H y=390",
                                                   "pin 8.in1 -> free", "pin 8.out0 -> free"};
    finishAndCheckUndoRedo(before,
                           withPins(others + QStringList{"V x=520 y=325..390 h=[325,390] dots=2/2",
                                                         "H y=325 x=455..520 pins=[] v=[455,520] labels=[]",
                                                         "V x=455 y=325..325 h=[325] dots=1/1"},
                                    pins));
    // The helper ends with an undo, so the stub must be back on its old row.
    EXPECT_EQ(stub->coordinate(), 338);
}

TEST_F(StubWiringTest, ANamedDrawingRenamesTheNetItEndsOn)
{
    HorWireLabel* own = addLabel(pinWire, 559, "A");
    HorWireLabel* upperLabel = addLabel(upper, 299, "B");
    HorWireLabel* lowerLabel = addLabel(lower, 520, "B");
    wiring->start(stub, column);
    wiring->moveTo(390, 325);
    ASSERT_TRUE(wiring->canConnect(lower));
    ASSERT_TRUE(wiring->connect(lower));
    // Renaming happens at connect, before finish, and covers the whole net that is met: the
    // drawing ends on lower, yet the label on upper, joined through branch, changes too.
    EXPECT_EQ(upperLabel->text(), "A");
    EXPECT_EQ(lowerLabel->text(), "A");
    wiring->finish();
    EXPECT_EQ(own->text(), "A");
    // The renames belong to the same undo step as the wires.
    undoStack()->undo();
    EXPECT_EQ(upperLabel->text(), "B");
    EXPECT_EQ(lowerLabel->text(), "B");
    undoStack()->redo();
    EXPECT_EQ(upperLabel->text(), "A");
    EXPECT_EQ(lowerLabel->text(), "A");
}

TEST_F(StubWiringTest, CancelLeavesTheDiagramAsBefore)
{
    addLabel(pinWire, 559, "A");
    addLabel(upper, 299, "B");
    Lines const before = describe();
    wiring->start(stub, column);
    wiring->moveTo(390, 325);
    wiring->addCorner();
    wiring->moveTo(390, 260);
    ASSERT_TRUE(wiring->connect(upper));
    // Without a visible change here, the comparison after cancel would prove nothing.
    ASSERT_NE(describe(), before);
    wiring->cancel();
    EXPECT_FALSE(wiring->isActive());
    EXPECT_EQ(describe(), before);
    EXPECT_FALSE(undoStack()->canUndo());
}

} // namespace
