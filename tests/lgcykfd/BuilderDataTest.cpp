/*
 * Drives BuilderData call by call and checks the lists it builds up. Calls name elements by id and
 * meet each other through point numbers, while the resulting lists refer to one another by index.
 * The fixture puts one element in place before each test, and the tests then add pins, points,
 * names and wires in different orders, since a joint may be named before or after the wire that
 * needs it.
 */
#include "lgcykfd/BuilderData.h"
#include "lgcykfd/ElementTypeTable.h"

#include <gtest/gtest.h>

using namespace LegacyKfd;

namespace {

// A diagram with one element of type 3 (output, then two inputs in the legacy pin index) with id 7
// at legacy (100, 200).
class BuilderDataTest : public testing::Test {
protected:
    // The element gets index 0 while its id is 7, so the zeros expected in the tests are indexes
    // and not ids.
    void SetUp() override
    {
        builder.reset(1300, 900);
        builder.addElement(7, 3, 100, 200);
    }
    BuilderData::Data const& data() const { return builder.data(); }

    BuilderData builder;
};

// The device type and header values are changed first, so the test shows that reset puts back 1
// and 0 and also drops the element from SetUp.
TEST_F(BuilderDataTest, ResetStartsAnEmptyDiagramOfTheSheetSize)
{
    builder.setDeviceType(9);
    builder.setHeaderValues(3, 4);
    builder.reset(13, 26);
    EXPECT_EQ(data().sheetWidth, 13);
    EXPECT_EQ(data().sheetHeight, 26);
    EXPECT_EQ(data().deviceType, 1);
    EXPECT_EQ(data().headerValue1, 0);
    EXPECT_TRUE(data().elements.empty());
}

// The stored position is 13 to the right and 39 above: 100 + 13 = 113 and 200 - 39 = 161. Neither
// is a multiple of 13, so no rounding to that grid has happened at this stage.
TEST_F(BuilderDataTest, ElementIsStoredShiftedWithTheTypesCountsAndWidth)
{
    ASSERT_EQ(data().elements.size(), 1u);
    BuilderData::Element const& element = data().elements[0];
    EXPECT_EQ(element.id, 7);
    EXPECT_EQ(element.x, 113);
    EXPECT_EQ(element.y, 161);
    EXPECT_EQ(element.inputs, 2);
    EXPECT_EQ(element.outputs, 1);
    EXPECT_EQ(element.width, 260);
}

TEST_F(BuilderDataTest, ConstantOnAnInputBecomesAConstantItemOnItsOwnWire)
{
    // Pin 0 of type 3 is the output, so legacy pin 2 is input 1. Its wire lies at y 226, 26 below
    // the legacy y of 200.
    builder.setPinConstant(7, 2, -1, 5); // input 1
    ASSERT_EQ(data().horWires.size(), 1u);
    BuilderData::HorWire const& wire = data().horWires[0];
    EXPECT_EQ(wire.y, 226);
    ASSERT_EQ(wire.elementInputs.size(), 1);
    EXPECT_EQ(wire.elementInputs[0].element, 0);
    EXPECT_EQ(wire.elementInputs[0].pin, 1);
    EXPECT_EQ(wire.constants, QList<int>{0});
    ASSERT_EQ(data().constants.size(), 1u);
    EXPECT_EQ(data().constants[0].x, 100);
    EXPECT_EQ(data().constants[0].y, 226);
    EXPECT_EQ(data().constants[0].value, 5);
    EXPECT_EQ(data().constants[0].databaseId, -1);
}

// The address lands at x 386, which is the legacy x 100 plus the width 260 plus 26 more. The
// inversion goes to the element's output, and the address value stays 0x123.
TEST_F(BuilderDataTest, AddressOnTheOutputBecomesAnOutputAddressBeyondTheElement)
{
    builder.setPinAddress(7, 0, 0x123, 44, true);
    ASSERT_EQ(data().outputAddresses.size(), 1u);
    EXPECT_EQ(data().outputAddresses[0].x, 386);
    EXPECT_EQ(data().outputAddresses[0].y, 200);
    EXPECT_EQ(data().outputAddresses[0].value, 0x123);
    EXPECT_EQ(data().outputAddresses[0].databaseId, 44);
    ASSERT_EQ(data().horWires.size(), 1u);
    EXPECT_EQ(data().horWires[0].outputAddresses, QList<int>{0});
    ASSERT_EQ(data().horWires[0].elementOutputs.size(), 1);
    EXPECT_EQ(data().elements[0].invertedOutputs, QList<int>{0});
}

// An element of type 0 is a constant item. Its joint is inverted, so the value 0 is stored as 1,
// and the database id 5 passed with it gives way to -1.
TEST_F(BuilderDataTest, InvertedJoinedConstantItemNegatesItsValue)
{
    builder.addElement(8, 0, 50, 60);
    builder.connectPin(8, 0, true, 1, 11);
    builder.setPinConstant(8, 1, 5, 0);
    ASSERT_EQ(data().constants.size(), 1u);
    EXPECT_EQ(data().constants[0].value, 1);
    EXPECT_EQ(data().constants[0].databaseId, -1);
}

// The link argument is 0, so the pin joins no point, yet legacy pin 1 must still appear as
// inverted input 0.
TEST_F(BuilderDataTest, InversionIsRecordedForAnUnjoinedPin)
{
    builder.connectPin(7, 1, true, 0, 0);
    EXPECT_EQ(data().elements[0].invertedInputs, QList<int>{0});
}

// Point 22 has no vertical wire when the horizontal one is added; the join is made when the
// vertical wire names the same point. The output joined at point 21 is found at once.
TEST_F(BuilderDataTest, HorizontalWireWaitsForTheVerticalWireOfALaterPoint)
{
    builder.connectPin(7, 0, false, 1, 21);
    builder.addWire(false, 0, 200, 0, {21, 22}, {});
    builder.addWire(true, 500, 0, 0, {22}, {});
    ASSERT_EQ(data().verWires.size(), 1u);
    EXPECT_EQ(data().verWires[0].horWires, QList<int>{0});
    ASSERT_EQ(data().horWires[0].elementOutputs.size(), 1);
}

TEST_F(BuilderDataTest, VerticalWireWaitsForTheHorizontalWireOfALaterPoint)
{
    builder.addWire(true, 500, 0, 0, {30}, {});
    builder.addWire(false, 0, 260, 0, {30}, {});
    builder.addWire(false, 0, 286, 0, {30}, {});
    EXPECT_EQ(data().verWires[0].horWires, (QList<int>{0, 1}));
}

// A vertical wire that touches one horizontal wire at two points joins it once, whichever of the
// two comes first.
TEST_F(BuilderDataTest, WireTouchedAtTwoPointsIsJoinedOnce)
{
    builder.addWire(false, 0, 260, 0, {50, 51}, {});
    // Point 52 is still unknown here, while 50 and 51 both lead to horizontal wire 0, which must
    // be entered once.
    builder.addWire(true, 500, 0, 0, {52, 50, 51}, {});
    // The same check for the waiting side: the new wire names point 52 twice and is still entered
    // once, as index 1.
    builder.addWire(false, 0, 286, 0, {52, 52}, {});
    EXPECT_EQ(data().verWires[0].horWires, (QList<int>{0, 1}));
}

// A point given by setPoint gets a crossing wire for each wire through it. The horizontal wire
// gains vertical wire 0 at x 650, and the vertical wire, itself index 1, gains horizontal wire 1
// at y 325. The two wires added by the test are not joined to each other, although both name point
// 40.
TEST_F(BuilderDataTest, FreePointsBecomeZeroLengthCrossWires)
{
    builder.setPoint(40, 650, 325);
    builder.addWire(false, 0, 325, 0, {40}, {});
    builder.addWire(true, 650, 0, 0, {40}, {});
    ASSERT_EQ(data().verWires.size(), 2u);
    EXPECT_EQ(data().verWires[0].x, 650);
    EXPECT_EQ(data().verWires[0].horWires, QList<int>{0});
    ASSERT_EQ(data().horWires.size(), 2u);
    EXPECT_EQ(data().horWires[1].y, 325);
    EXPECT_EQ(data().verWires[1].horWires, QList<int>{1});
}

// On the horizontal wire the offset is added directly, with 3 more on y: 100 + 10 = 110 and 200 +
// 20 + 3 = 223. On the vertical wire the offset is turned, so its y of -7 moves x, its x of 5
// moves y together with the text width, and the 3 goes to x.
TEST_F(BuilderDataTest, LabelsTakeTheWireNameAtTheirOffsets)
{
    QString const name = QStringLiteral("NET");
    builder.setName(3, name);
    builder.addWire(false, 100, 200, 3, {}, {QPointF(10, 20)});
    builder.addWire(true, 300, 400, 3, {}, {QPointF(5, -7)});
    ASSERT_EQ(data().horWires[0].labels.size(), 1);
    EXPECT_EQ(data().horWires[0].labels[0].x, 110);
    EXPECT_EQ(data().horWires[0].labels[0].y, 223);
    EXPECT_EQ(data().horWires[0].labels[0].text, name);
    ASSERT_EQ(data().verWires[0].labels.size(), 1);
    EXPECT_EQ(data().verWires[0].labels[0].x, 300 - 7 + 3);
    EXPECT_EQ(data().verWires[0].labels[0].y, 400 + 5 + labelTextWidth(name));
}

// Using a joint must not consume it: both wires through point 50 list the same element input.
TEST_F(BuilderDataTest, JointsStayForASecondWireOnTheSamePin)
{
    builder.connectPin(7, 1, false, 1, 50);
    builder.addWire(false, 0, 200, 0, {50}, {});
    builder.addWire(false, 0, 200, 0, {50}, {});
    EXPECT_EQ(data().horWires[0].elementInputs.size(), 1);
    EXPECT_EQ(data().horWires[1].elementInputs.size(), 1);
}

// An address item has one pin on the wire and the address on the other, and the pin that carries
// the address decides its direction. Both items are joined before the wire exists, which then
// picks them up through points 60 and 61.
TEST_F(BuilderDataTest, AddressItemJoinsItsAddressToTheWire)
{
    builder.addElement(9, 0xFFFD, 700, 800);
    builder.connectPin(9, 0, false, 1, 60);
    builder.setPinAddress(9, 1, 12, 3, false); // pins above 0 give an input address
    builder.addElement(10, 0xFFFD, 900, 800);
    builder.connectPin(10, 1, false, 1, 61);
    builder.setPinAddress(10, 0, 13, 4, false);
    builder.addWire(false, 0, 800, 0, {60, 61}, {});
    ASSERT_EQ(data().inputAddresses.size(), 1u);
    EXPECT_EQ(data().inputAddresses[0].x, 700);
    ASSERT_EQ(data().outputAddresses.size(), 1u);
    EXPECT_EQ(data().outputAddresses[0].x, 900);
    EXPECT_EQ(data().horWires[0].inputAddresses, QList<int>{0});
    EXPECT_EQ(data().horWires[0].outputAddresses, QList<int>{0});
}

// No setPinConstant is called, yet the item counts as a constant with database id -1. The new wire
// and the address both take the item's legacy position (50, 60), without the shift that ordinary
// elements get.
TEST_F(BuilderDataTest, AddressOnAConstantItemGetsAWireFromTheConstant)
{
    builder.addElement(8, 0, 50, 60);
    builder.setPinAddress(8, 1, 0x20, 6, true);
    EXPECT_EQ(data().constants[0].databaseId, -1);
    ASSERT_EQ(data().horWires.size(), 1u);
    EXPECT_EQ(data().horWires[0].y, 60);
    EXPECT_EQ(data().horWires[0].constants, QList<int>{0});
    ASSERT_EQ(data().outputAddresses.size(), 1u);
    EXPECT_EQ(data().outputAddresses[0].x, 50);
}

// Old files reference what was never defined; the conversion goes on without it.
TEST_F(BuilderDataTest, UndefinedReferencesAreLeftOut)
{
    builder.addElement(9, 0xFFFD, 700, 800);
    builder.connectPin(9, 0, false, 1, 60);     // an address item that never gets an address
    builder.setPinConstant(9, 0, 5, 1);         // a constant on an address item
    builder.setPinConstant(99, 0, 5, 1);        // an element id that names nothing
    builder.setPinAddress(99, 0, 5, 1, false);
    builder.connectPin(99, 0, true, 1, 61);
    builder.addWire(false, 10, 20, 77, {60}, {QPointF(0, 0)}); // a name id that was never given
    EXPECT_TRUE(data().constants.empty());
    EXPECT_TRUE(data().inputAddresses.empty());
    EXPECT_TRUE(data().outputAddresses.empty());
    ASSERT_EQ(data().horWires.size(), 1u);
    EXPECT_TRUE(data().horWires[0].inputAddresses.isEmpty());
    EXPECT_TRUE(data().horWires[0].outputAddresses.isEmpty());
    // An unknown name id costs only the text: the label itself stays, with an empty string.
    ASSERT_EQ(data().horWires[0].labels.size(), 1);
    EXPECT_TRUE(data().horWires[0].labels[0].text.isEmpty());
    // Point 60 was never given a position by setPoint, so no crossing wire is made for it.
    EXPECT_TRUE(data().verWires.empty());
}

TEST_F(BuilderDataTest, UnknownDataFlagIsSetOnlyWhenMarked)
{
    EXPECT_FALSE(builder.hasUnknownData());
    builder.markUnknownData();
    EXPECT_TRUE(builder.hasUnknownData());
}

} // namespace
