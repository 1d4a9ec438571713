#include "MoveTest.h"

#include "commands/CommandMove.h"
#include "items/AbstractCompositePin.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

#include "CaseName.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// The composite C at (520, 0) with the inputs i0 .. i3 at x 507, y 65 + 26 * place, and no
// outputs.
class CompositePinMoveTest : public MoveTest {
protected:
    void SetUp() override
    {
        MoveTest::SetUp();
        composite = addComposite(scene(), 520, 0, "C", BlockIdNumber(1));
        names.insert(static_cast<AbstractComponent*>(composite), "C");
        side = composite->inputSide();
        setPinNames(side, {"i0", "i1", "i2", "i3"});
        setPinNames(composite->outputSide(), {});
        pins = side->compositePins();
        for (AbstractCompositePin* pin : pins)
            names.insert(static_cast<AbstractPin*>(pin), pin->name());
    }

    // Joins i0, i1 and i2 to input registers at x 390 on their heights.
    void wireThreePins()
    {
        for (int place = 0; place < 3; ++place) {
            int const y = 65 + 26 * place;
            auto* terminal = addTerminal<InputAddress>(QString("T%1").arg(place), 390, y);
            wires.append(addHorWire(QString("w%1").arg(place), y, {terminal, pins[place]}));
        }
    }

    QString pinOrder() const
    {
        QStringList order;
        for (AbstractCompositePin* pin : side->compositePins())
            order << pin->name();
        return order.join(",");
    }

    // Every wire of a pin of the side lies at its pin's height and holds the pin.
    void expectWiresOnTheirPins() const
    {
        for (AbstractCompositePin* pin : side->compositePins()) {
            HorWire* w = pin->wire();
            if (!w)
                continue;
            EXPECT_EQ(w->coordinate(), pin->pinY()) << pin->name().toStdString();
            EXPECT_TRUE(w->pins().contains(pin)) << pin->name().toStdString();
        }
    }

    // The places of i0 .. i3, -1 for a pin no longer in the side.
    QVector<int> places() const
    {
        QVector<int> result;
        for (AbstractCompositePin* pin : pins)
            result.append(pin->index());
        return result;
    }

    QVector<int> wireHeights() const
    {
        QVector<int> heights;
        for (HorWire* w : wires)
            heights.append(w->coordinate());
        return heights;
    }

    Composite* composite = nullptr;
    CompositeSide* side = nullptr;
    QVector<AbstractCompositePin*> pins;
    QVector<HorWire*> wires;
};

struct PinDragCase {
    char const* name;
    bool withEn;
    int from;
    int dy;
    int place;
};

void PrintTo(PinDragCase const& c, std::ostream* os)
{
    *os << c.name;
}

class PinDrag : public CompositePinMoveTest, public ::testing::WithParamInterface<PinDragCase> {};

// One place for every 26 units of vertical pointer movement, halves upwards, within the side;
// the x of the pointer plays no part. A drag that leaves the pin at its place is not pushed.
TEST_P(PinDrag, MovesThePinByWholePlacesWithinItsSide)
{
    PinDragCase const& c = GetParam();
    if (c.withEn)
        composite->addPinEn();
    wireThreePins();
    std::string const before = describe();
    holder->start(600, 100, pins[c.from]);
    EXPECT_EQ(holder->cursor().shape(), Qt::SizeVerCursor);
    holder->moveTo(250, 100 + c.dy);
    EXPECT_EQ(pins[c.from]->index(), c.place);
    expectWiresOnTheirPins();
    holder->finish();
    EXPECT_EQ(undoStack()->canUndo(), c.place != c.from);
    if (undoStack()->canUndo())
        undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

PinDragCase const pinDragCases[] = {
    {"ThirteenDownIsOnePlace", false, 1, 13, 2},
    {"TwelveDownIsNone", false, 1, 12, 1},
    {"ThirteenUpIsNone", false, 1, -13, 1},
    {"FourteenUpIsOnePlace", false, 1, -14, 0},
    {"ThirtyNineDownIsTwoPlaces", false, 1, 39, 3},
    {"PastTheLastStaysLast", false, 1, 200, 3},
    {"AboveTheFirstStaysFirst", false, 2, -200, 0},
    {"LastDownStaysLast", false, 3, 26, 3},
    // The EN input is no place of the side.
    {"PastTheLastWithAnEnInputStaysLast", true, 2, 200, 3},
    {"LastDownWithAnEnInputStaysLast", true, 3, 26, 3},
};

INSTANTIATE_TEST_SUITE_P(Offsets, PinDrag, ::testing::ValuesIn(pinDragCases), ByCaseName());

TEST_F(CompositePinMoveTest, DragBackToTheStartPlaceIsNotPushedAndLeavesTheWiresAlone)
{
    wireThreePins();
    std::string const before = describe();
    holder->start(600, 100, pins[1]);
    holder->moveTo(600, 152);
    EXPECT_EQ(pinOrder(), "i0,i2,i3,i1");
    holder->moveTo(600, 105);
    holder->finish();
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(countOf<HorWire>(), 3);
    EXPECT_EQ(countOf<VerWire>(), 0);
}

TEST_F(CompositePinMoveTest, CancelledDragPutsThePinAndEveryWireBack)
{
    wireThreePins();
    std::string const before = describe();
    holder->start(600, 100, pins[0]);
    holder->moveTo(600, 178);
    EXPECT_EQ(pinOrder(), "i1,i2,i3,i0");
    holder->cancel();
    EXPECT_EQ(pinOrder(), "i0,i1,i2,i3");
    EXPECT_FALSE(pins[0]->isBeingMoved());
    EXPECT_EQ(describe(), before);
}

TEST_F(CompositePinMoveTest, PushedDragUndoesAndRedoesThePlaceAndEveryWire)
{
    wireThreePins();
    AbstractWireLabel* label = addLabel("L", wires[1], "net", 455, 78);
    std::string const before = describe();
    holder->start(600, 100, pins[1]);
    holder->moveTo(600, 152);
    holder->finish();
    ASSERT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(pinOrder(), "i0,i2,i3,i1");
    EXPECT_EQ(wireHeights(), QVector<int>({65, 143, 91}));
    EXPECT_EQ(label->positionY(), 130);
    EXPECT_FALSE(pins[1]->isBeingMoved());
    std::string const after = describe();

    undoStack()->undo();
    EXPECT_EQ(pinOrder(), "i0,i1,i2,i3");
    EXPECT_EQ(wireHeights(), QVector<int>({65, 91, 117}));
    EXPECT_EQ(label->positionY(), 78);
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{composite});
    undoStack()->redo();
    EXPECT_EQ(describe(), after);
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
    pumpUpdatePass();
}

TEST_F(CompositePinMoveTest, DragReportsTheCompositeAndMarksThePinWhileItRuns)
{
    CommandMove move(600, 100, pins[0]);
    EXPECT_TRUE(pins[0]->isBeingMoved());
    EXPECT_EQ(move.components(), QVector<AbstractComponent*>{composite});
    EXPECT_FALSE(move.hasChanged());
    move.moveTo(600, 126);
    EXPECT_TRUE(move.hasChanged());
    EXPECT_EQ(move.cursor().shape(), Qt::SizeVerCursor);
}

// B's output drives i0 along w. When i0 moves down one place, w follows it and B's output is cut
// off and joined back through a stub at its height and a joint at its x.
TEST_F(CompositePinMoveTest, OtherBlocksPinOnTheWireIsJoinedBackThroughAStubAndAJoint)
{
    Element* b = addElement("B", 0, 26);
    addHorWire("w", 65, {out(b), pins[0]});
    std::string const before = describe();
    holder->start(600, 100, pins[0]);
    holder->moveTo(600, 126);
    holder->finish();
    ASSERT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(describe(), "B at 0,26 B.in0->- B.in1->- B.out->new1\n"
                          "C at 520,0 i1->- i0->w i2->- i3->-\n"
                          "new1 y=65 pins=B.out ver=new2 labels=\n"
                          "new2 x=273 hor=new1,w labels=\n"
                          "w y=91 pins=i0 ver=new2 labels=");
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// The first execution repairs the group of the moved wire: w comes down onto the line of h, which
// hangs from w through v, and the two become one.
TEST_F(CompositePinMoveTest, FirstExecutionRepairsTheGroupOfTheMovedWire)
{
    Element* b = addElement("B", 0, 26);
    HorWire* w = addHorWire("w", 65, {out(b), pins[0]});
    auto* o = addTerminal<OutputAddress>("O", 455, 91);
    HorWire* h = addHorWire("h", 91, {o});
    addVerWire("v", 390, {w, h});
    std::string const before = describe();
    holder->start(600, 100, pins[0]);
    holder->moveTo(600, 126);
    holder->finish();
    ASSERT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(describe(), "B at 0,26 B.in0->- B.in1->- B.out->new1\n"
                          "C at 520,0 i1->- i0->w i2->- i3->-\n"
                          "O at 455,91 O->w\n"
                          "new1 y=65 pins=B.out ver=new2 labels=\n"
                          "new2 x=273 hor=new1,w labels=\n"
                          "w y=91 pins=O,i0 ver=new2 labels=");
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// A constant joined straight to a pin follows the pin and keeps the joint.
TEST_F(CompositePinMoveTest, ConstantJoinedStraightToAPinFollowsItsPin)
{
    auto* k = addTerminal<Constant>("K", 507, 65);
    HorWire* joint = addHorWire("j", 65, {k, pins[0]});
    ASSERT_TRUE(joint->isZeroLengthPinLink());
    std::string const before = describe();
    undoStack()->push(CommandMove::insertPin(side, 0));
    EXPECT_EQ(k->positionX(), 507);
    EXPECT_EQ(k->positionY(), 91);
    EXPECT_EQ(k->wire(), joint);
    EXPECT_TRUE(joint->isZeroLengthPinLink());
    EXPECT_EQ(countOf<HorWire>(), 1);
    undoStack()->undo();
    EXPECT_EQ(describe(), before);
}

// Commands that are never executed give back the pins and stubs they made.
TEST_F(CompositePinMoveTest, UnexecutedPinCommandsLeaveTheSideAlone)
{
    wireThreePins();
    std::string const before = describe();
    CommandMove::insertPins(side, 1, 2).reset();
    createRemovePinsCommand(side, 0, 2).reset();
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(side->compositePins(), pins);
}

using PinCommandMaker = std::function<std::unique_ptr<AbstractSceneCommand>(CompositeSide*)>;

struct PinCommandCase {
    char const* name;
    PinCommandMaker make;
    // Of i0 .. i3 after the command.
    QVector<int> places;
    // Of the wires of i0, i1 and i2 after the command.
    QVector<int> heights;
};

void PrintTo(PinCommandCase const& c, std::ostream* os)
{
    *os << c.name;
}

class PinCommand : public CompositePinMoveTest, public ::testing::WithParamInterface<PinCommandCase> {};

// The pins below the change shift and the wires on them follow; a deleted pin's wire stays where
// it was. The composite is the selection after every step, and undo and redo restore each state.
TEST_P(PinCommand, ShiftsThePinsBelowWithTheirWires)
{
    PinCommandCase const& c = GetParam();
    wireThreePins();
    std::string const before = describe();
    undoStack()->push(c.make(side));
    EXPECT_EQ(places(), c.places);
    EXPECT_EQ(wireHeights(), c.heights);
    expectWiresOnTheirPins();
    EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{composite});
    std::string const after = describe();
    QString const order = pinOrder();

    undoStack()->undo();
    EXPECT_EQ(places(), QVector<int>({0, 1, 2, 3}));
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{composite});
    undoStack()->redo();
    EXPECT_EQ(describe(), after);
    undoStack()->undo();
    // Dropped in the undone state: the command deletes the pins and wires it keeps.
    undoStack()->dropRedo();
    EXPECT_EQ(describe(), before);

    // Discarded in the done state: the command deletes the pins it removed.
    undoStack()->push(c.make(side));
    undoStack()->clear();
    EXPECT_EQ(pinOrder(), order);
    EXPECT_EQ(wireHeights(), c.heights);
    pumpUpdatePass();
}

PinCommandCase const pinCommandCases[] = {
    {"InsertOneAtTheTop",
     [](CompositeSide* s) { return CommandMove::insertPin(s, 0); },
     {1, 2, 3, 4},
     {91, 117, 143}},
    {"InsertTwoAtTheTop",
     [](CompositeSide* s) { return CommandMove::insertPins(s, 0, 2); },
     {2, 3, 4, 5},
     {117, 143, 169}},
    {"InsertTwoBelowTheFirst",
     [](CompositeSide* s) { return CommandMove::insertPins(s, 1, 2); },
     {0, 3, 4, 5},
     {65, 143, 169}},
    {"InsertOneAtTheEnd",
     [](CompositeSide* s) { return CommandMove::insertPin(s, 4); },
     {0, 1, 2, 3},
     {65, 91, 117}},
    {"RemoveTheFirst",
     [](CompositeSide* s) { return createRemovePinCommand(s, 0); },
     {-1, 0, 1, 2},
     {65, 65, 91}},
    {"RemoveTwoFromTheTop",
     [](CompositeSide* s) { return createRemovePinsCommand(s, 0, 2); },
     {-1, -1, 0, 1},
     {65, 91, 65}},
    {"RemoveTheSecond",
     [](CompositeSide* s) { return createRemovePinCommand(s, 1); },
     {0, -1, 1, 2},
     {65, 91, 91}},
    {"RemoveTheLast",
     [](CompositeSide* s) { return createRemovePinCommand(s, 3); },
     {0, 1, 2, -1},
     {65, 91, 117}},
};

INSTANTIATE_TEST_SUITE_P(Changes, PinCommand, ::testing::ValuesIn(pinCommandCases), ByCaseName());

struct PinRemovalCase {
    char const* name;
    // The joint of the constant on i0 .. i3: "0" straight on the pin, a joint of no length; "s"
    // stretched, the constant at x 390 on a wire to the pin.
    char const* joints;
    int index;
    int count;
    // The constants left, by name, with their connection points, "+" when on a wire.
    char const* constants;
};

void PrintTo(PinRemovalCase const& c, std::ostream* os)
{
    *os << c.name;
}

class PinRemoval : public CompositePinMoveTest, public ::testing::WithParamInterface<PinRemovalCase> {
protected:
    QString constantsLeft() const
    {
        QStringList left;
        for (Constant* k : scene()->constantItems())
            left << QString("%1(%2,%3)%4")
                        .arg(names.value(static_cast<AbstractComponent*>(k)))
                        .arg(k->positionX())
                        .arg(k->positionY())
                        .arg(k->wire() ? "+" : "-");
        left.sort();
        return left.join(" ");
    }
};

// A constant straight on a removed pin goes with the pin and its joint; one on a stretched joint
// stays where it was, on its wire. So no constant is left without a wire, none comes to lie on
// another when the pins below move up, and one undo step brings everything back.
TEST_P(PinRemoval, TakesAlongOnlyTheConstantsStraightOnTheRemovedPins)
{
    PinRemovalCase const& c = GetParam();
    for (int place = 0; place < 4; ++place) {
        int const y = 65 + 26 * place;
        bool const straight = c.joints[place] == '0';
        auto* k = addTerminal<Constant>(QString("K%1").arg(place), straight ? 507 : 390, y);
        HorWire* w = addHorWire(QString("w%1").arg(place), y, {k, pins[place]});
        ASSERT_EQ(w->isZeroLengthPinLink(), straight);
    }
    std::string const before = describe();
    QString const placed = constantsLeft();

    undoStack()->push(createRemovePinsCommand(side, c.index, c.count));
    EXPECT_EQ(constantsLeft(), c.constants);
    std::string const after = describe();

    undoStack()->undo();
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(constantsLeft(), placed);
    EXPECT_EQ(side->compositePins(), pins);
    undoStack()->redo();
    EXPECT_EQ(describe(), after);
    // Discarded in the done state: the command deletes the constants it took along.
    undoStack()->clear();
    EXPECT_EQ(constantsLeft(), c.constants);
    pumpUpdatePass();
}

PinRemovalCase const pinRemovalCases[] = {
    {"FirstOfStraightJoints", "0000", 0, 1, "K1(507,65)+ K2(507,91)+ K3(507,117)+"},
    {"TwoFromTheTopOfStraightJoints", "0000", 0, 2, "K2(507,65)+ K3(507,91)+"},
    {"LastOfStraightJoints", "0000", 3, 1, "K0(507,65)+ K1(507,91)+ K2(507,117)+"},
    {"FirstOfStretchedJoints", "ssss", 0, 1, "K0(390,65)+ K1(390,91)+ K2(390,117)+ K3(390,143)+"},
    {"StretchedAboveStraight", "s0s0", 0, 1, "K0(390,65)+ K1(507,65)+ K2(390,117)+ K3(507,117)+"},
    {"StraightAboveStretched", "0s0s", 0, 1, "K1(390,91)+ K2(507,91)+ K3(390,143)+"},
    {"TwoInTheMiddleOfMixedJoints", "0s0s", 1, 2, "K0(507,65)+ K1(390,91)+ K3(390,143)+"},
};

INSTANTIATE_TEST_SUITE_P(Joints, PinRemoval, ::testing::ValuesIn(pinRemovalCases), ByCaseName());

} // namespace
