/*
 * Checks the exact bytes that BuilderData::toV9() writes. The tests fill a BuilderData through its
 * add, connect and set calls, build the expected body with V9BodyBuilder and compare the two byte
 * arrays, so a wrong value, length or record order fails. The calls on V9BodyBuilder must
 * therefore stand in the order of the written records. The layout is also checked without that
 * helper, once against a hex literal and once by walking the record frames.
 */
#include "CaseName.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacyKfdException.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>
#include <limits>
#include <ostream>

using namespace LegacyKfd;

namespace {

// The default of 1 is the device type that a BuilderData writes when none was set.
QByteArray v9EmptyBody(std::uint16_t deviceType = 1)
{
    return V9BodyBuilder().header(deviceType, 0, 0).sheet(0, 0).end();
}

TEST(V9Writing, EmptyDiagramIsTheFortySixByteBody)
{
    BuilderData builder;
    QByteArray const body = builder.toV9();
    // 18 bytes of header (8 of frame, 10 of payload), 20 of sheet size (8 and 12) and the 8
    // closing zero bytes.
    EXPECT_EQ(body.size(), 46);
    EXPECT_EQ(body, v9EmptyBody());
    // The literal does not go through V9BodyBuilder, so an error common to the helper and the
    // converter still shows. Numbers are little-endian: 0a000000 is the length 10.
    EXPECT_EQ(body.toHex(), QByteArray("020000000a000000" "0100" "00000000" "00000000" // header
                                       "030000000c000000" "01000000" "00000000" "00000000" // sheet size
                                       "00000000" "00000000"));
}

// A legacy x and the x expected in the record: 19.5 / 13 is 1.5, which rounds to 2 and gives 26,
// while 6.4 / 13 is below one half and gives 0.
struct V9RoundingCase {
    char const* name;
    double legacyX;
    std::int32_t written;
};

class V9RoundingTest : public testing::TestWithParam<V9RoundingCase> {};

// A constant item keeps the legacy position as read.
TEST_P(V9RoundingTest, CoordinatesAreTheNearestMultipleOfThirteenHalvesAwayFromZero)
{
    BuilderData builder;
    builder.addElement(1, 0, GetParam().legacyX, 0);
    // No constant was set and no pin connected, so database id, value and wire are all written as
    // 0.
    QByteArray const expected
        = V9BodyBuilder().header(1, 0, 0).sheet(0, 0).constant(0, 0, GetParam().written, 0, 0).end();
    EXPECT_EQ(builder.toV9(), expected);
}

// The last two rows still fit 32 bits after rounding: 2147483640 / 13 is about 165191049.2, and
// 165191049 * 13 is 2147483637.
INSTANTIATE_TEST_SUITE_P(Values, V9RoundingTest,
    testing::Values(V9RoundingCase{"19.5", 19.5, 26}, V9RoundingCase{"6.5", 6.5, 13},
        V9RoundingCase{"-6.5", -6.5, -13}, V9RoundingCase{"6.4", 6.4, 0}, V9RoundingCase{"-6.4", -6.4, 0},
        V9RoundingCase{"largest", 2147483640.0, 2147483637}, V9RoundingCase{"smallest", -2147483640.0, -2147483637}),
    ByCaseName());

TEST(V9Writing, CoordinateOutsideTheFieldRangeIsRefused)
{
    // The two finite values fit a 32-bit field themselves, but their rounded values do not:
    // 2147483647 goes up to 165191050 * 13 = 2147483650, and -2147483648 goes down to -2147483650.
    for (double const x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             2147483647.0, -2147483648.0}) {
        BuilderData builder;
        builder.addElement(1, 0, x, 0);
        // addElement() accepts the value; the exception comes only when the body is written.
        EXPECT_THROW(builder.toV9(), ExceptionMalformedBody) << x;
    }
}

// Type 38 has two inputs (legacy pins 0, 1) and two outputs (2, 3).
TEST(V9Writing, ElementPinsTakeTheFirstWireThatHoldsThemAndZeroOtherwise)
{
    BuilderData builder;
    builder.reset(26, 39);
    builder.addElement(5, 38, 100, 200);
    // Pins name points, not wires, and may be connected before a wire exists. Point 10 lies on
    // both wires, so pin 0 gets wire 1; point 11 lies only on the second, so pin 3 gets wire 2.
    // Pins 1 and 2 stay unconnected and are written with wire 0.
    builder.connectPin(5, 0, true, 1, 10);
    builder.connectPin(5, 3, true, 1, 11);
    builder.addWire(false, 0, 200, 0, {10}, {});
    builder.addWire(false, 0, 226, 0, {10, 11}, {});
    // The wires at 200 and 226 round to 15 * 13 = 195 and 17 * 13 = 221. The element's position
    // rounds to (104, 195) and is written with 13 more in x and 39 less in y.
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(26, 39)
                                    .element(38, 260, 5, 117, 156, {{true, 1}, {false, 0}}, {{false, 0}, {true, 2}})
                                    .horWire(1, 195)
                                    .horWire(2, 221)
                                    .end();
    EXPECT_EQ(builder.toV9(), expected);
}

// Every kind of item that two horizontal wires take is written with the first of them: wire 1 at
// y 52 and wire 2 at y 78 both take it.
struct FirstWireCase {
    char const* name;
    // Must put its item on point 10, the point that both wires of the test hold.
    std::function<void(BuilderData&)> arrange;
    // Appends the one record expected between the sheet size and the wires.
    std::function<void(V9BodyBuilder&)> item;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the row.
void PrintTo(FirstWireCase const& row, std::ostream* os)
{
    *os << row.name;
}

class V9FirstWireTest : public testing::TestWithParam<FirstWireCase> {};

TEST_P(V9FirstWireTest, TakesTheItem)
{
    BuilderData builder;
    GetParam().arrange(builder);
    builder.addWire(false, 0, 52, 0, {10}, {});
    builder.addWire(false, 0, 78, 0, {10}, {});
    V9BodyBuilder expected;
    expected.header(1, 0, 0).sheet(0, 0);
    GetParam().item(expected);
    EXPECT_EQ(builder.toV9(), expected.horWire(1, 52).horWire(2, 78).end());
}

// Type 38 has two inputs (legacy pins 0, 1) and two outputs (2, 3); the element at (100, 200)
// stands at (117, 156) in version 9. Item 7 is a constant, item 8 an address on point 10.
INSTANTIATE_TEST_SUITE_P(Items, V9FirstWireTest,
    testing::Values(
        FirstWireCase{"ElementInput",
            [](BuilderData& b) {
                b.addElement(5, 38, 100, 200);
                b.connectPin(5, 1, false, 1, 10);
            },
            [](V9BodyBuilder& v) { v.element(38, 260, 5, 117, 156, {{false, 0}, {false, 1}}, {{false, 0}, {false, 0}}); }},
        FirstWireCase{"ElementOutput",
            [](BuilderData& b) {
                b.addElement(5, 38, 100, 200);
                b.connectPin(5, 3, false, 1, 10);
            },
            [](V9BodyBuilder& v) { v.element(38, 260, 5, 117, 156, {{false, 0}, {false, 0}}, {{false, 0}, {false, 1}}); }},
        FirstWireCase{"Constant",
            [](BuilderData& b) {
                b.addElement(7, 0, 130, 52);
                b.connectPin(7, 0, false, 1, 10);
                b.setPinConstant(7, 0, 3, 42);
            },
            [](V9BodyBuilder& v) { v.constant(3, 42, 130, 52, 1); }},
        FirstWireCase{"InputAddress",
            [](BuilderData& b) {
                // The 1 given to setPinAddress() makes this an input address and the 0 in the next
                // case an output address; the wire joins pin 0 in both.
                b.addElement(8, 0xFFFD, 130, 52);
                b.setPinAddress(8, 1, 100, 5, false);
                b.connectPin(8, 0, false, 1, 10);
            },
            [](V9BodyBuilder& v) { v.inputAddress(5, 100, 130, 52, 1); }},
        FirstWireCase{"OutputAddress",
            [](BuilderData& b) {
                b.addElement(8, 0xFFFD, 650, 52);
                b.setPinAddress(8, 0, 200, 6, false);
                b.connectPin(8, 0, false, 1, 10);
            },
            [](V9BodyBuilder& v) { v.outputAddress(6, 200, 650, 52, 1); }}),
    ByCaseName());

TEST(V9Writing, RecordsHaveTheirPayloadSizes)
{
    BuilderData builder;
    // One element yields records of nearly all kinds. The constant and the two addresses on its
    // pins each bring a horizontal wire, and point 1 on the vertical wire brings a fourth, hence
    // four records of id 8 and one junction.
    builder.addElement(5, 3, 0, 0);
    builder.setPinConstant(5, 1, -2, 3);
    builder.setPinAddress(5, 0, 4, 5, false);
    builder.setPinAddress(5, 2, 6, 7, false);
    builder.setPoint(1, 0, 0);
    builder.addWire(true, 0, 0, 0, {1}, {});
    QByteArray const body = builder.toV9();
    int offset = 0;
    QList<QPair<qint32, quint32>> records;
    while (offset + 8 <= body.size()) {
        qint32 const id = qFromLittleEndian<qint32>(body.constData() + offset);
        quint32 const length = qFromLittleEndian<quint32>(body.constData() + offset + 4);
        records.append({id, length});
        // Leaves offset at the closing record, so the final check holds only if those eight bytes
        // are the last of the body.
        if (id == 0)
            break;
        offset += 8 + static_cast<int>(length);
    }
    QList<QPair<qint32, quint32>> const expected{
        {2, 10}, {3, 12}, {4, 35}, {5, 23}, {6, 23}, {7, 23}, {8, 16}, {8, 16}, {8, 16}, {8, 16}, {9, 16}, {10, 8},
        {0, 0}};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(offset + 8, body.size());
}

TEST(V9Writing, WireLabelsAndCommentsWithTheirStringsAndAlignmentCodes)
{
    BuilderData builder;
    builder.setName(1, QString());
    // The label position is relative to the wire: (13 + 0, 26 - 3) is (13, 23), which rounds to
    // (13, 26).
    builder.addWire(false, 13, 26, 1, {}, {QPointF(0, -3)});
    BuilderData::Comment comment;
    comment.x = 13;
    comment.y = 26;
    comment.width = 260;
    comment.height = 78;
    comment.text = QStringLiteral("Счёт");
    comment.fontFamily = QStringLiteral("Arial");
    comment.fontSize = 16;
    comment.textColour = static_cast<qint32>(0xFF000000);
    comment.frameLineColour = static_cast<qint32>(0xFF0000FF);
    comment.backgroundColour = static_cast<qint32>(0xFFFFFFFF);
    comment.frameLineEnabled = true;
    comment.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    builder.addComment(comment);
    // The builder holds its own copy of the first comment, so the same object can be changed and
    // added again.
    comment.alignment = Qt::AlignRight | Qt::AlignVCenter;
    comment.text = QString::fromUtf8("a\0b", 3);
    builder.addComment(comment);
    // With no alignment flag set, both codes are expected to be 1.
    comment.alignment = 0;
    builder.addComment(comment);
    V9BodyBuilder::Comment written{13, 26, 260, 78, 16, 0xFF000000, 0xFF0000FF, 0xFFFFFFFF, true, false, 2, 3,
        QStringLiteral("Счёт"), QStringLiteral("Arial")};
    V9BodyBuilder expected;
    expected.header(1, 0, 0).sheet(0, 0).horWire(1, 26, {{13, 26, QString()}}).comment(written);
    written.horizontalCode = 3;
    written.verticalCode = 2;
    written.text = QStringLiteral("a"); // cut at the embedded zero
    expected.comment(written);
    written.horizontalCode = 1;
    written.verticalCode = 1;
    expected.comment(written);
    // The label text starts at byte 70: 18 of header, 20 of sheet size, 8 of wire frame, 16 of
    // wire fields and 8 of label x and y.
    QByteArray const body = builder.toV9();
    EXPECT_EQ(body, expected.end());
    // The empty label text is the length 1 and one zero byte.
    EXPECT_EQ(body.mid(70, 5).toHex(), QByteArray("0100000000"));
}

TEST(V9Writing, JunctionsFollowTheCommentsInVerticalWireOrder)
{
    BuilderData builder;
    builder.setPoint(1, 13, 13);
    builder.setPoint(2, 26, 26);
    // Each point on a vertical wire gets a horizontal wire at its y. Point 1 lies on both vertical
    // wires and so gets two, numbers 1 and 3, each with its own junction.
    builder.addWire(true, 39, 0, 0, {1, 2}, {});
    builder.addWire(true, 52, 0, 0, {1}, {});
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(0, 0)
                                    .horWire(1, 13)
                                    .horWire(2, 26)
                                    .horWire(3, 13)
                                    .verWire(1, 39)
                                    .verWire(2, 52)
                                    .junction(1, 1)
                                    .junction(2, 1)
                                    .junction(3, 2)
                                    .end();
    EXPECT_EQ(builder.toV9(), expected);
}

TEST(V9Writing, DeviceTypeAndHeaderValues)
{
    BuilderData builder;
    // The largest unsigned 16-bit value and the signed extremes show that the header fields are
    // written without clamping.
    builder.setDeviceType(0xFFFF);
    builder.setHeaderValues(-1, 0x7FFFFFFF);
    EXPECT_EQ(builder.toV9(), V9BodyBuilder().header(0xFFFF, -1, 0x7FFFFFFF).sheet(0, 0).end());
}

} // namespace
