#include "CaseName.h"
#include "LegacyFixtures.h"
#include "TestBytes.h"
#include "ToV10Bodies.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/LegacyKfd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace LegacyKfd;

QByteArray const toV10TestZeros16(16, '\0');
QByteArray const toV10TestZeros14(14, '\0');

TestBytes& toV10TestRecord(TestBytes& body, std::int32_t id, TestBytes const& payload)
{
    return body.i32(id).u32(std::uint32_t(payload.bytes().size())).raw(payload.bytes());
}

TestBytes toV10TestHead()
{
    TestBytes body;
    toV10TestRecord(body, 2, TestBytes().u16(1).i32(2).i32(5));
    toV10TestRecord(body, 3, TestBytes().raw(toV10TestZeros16).i32(1).i32(1300).i32(910).raw(toV10TestZeros14));
    return body;
}

TEST(ToV10, HeaderAndSheetAloneGiveSeventySixBytes)
{
    QByteArray const v10 = toV10(V9BodyBuilder().header(1, 2, 5).sheet(1300, 910).end());
    EXPECT_EQ(v10.toHex(), toV10TestHead().i32(0).i32(0).bytes().toHex());
    EXPECT_EQ(v10.size(), 76);
}

// Every record kind of a version-9 body: the terminals take their version-10 layouts, the other
// records keep their bytes, empty kept blocks and records of unknown ids are gone.
TEST(ToV10, EveryRecordKindTakesItsVersion10Layout)
{
    V9BodyBuilder::Comment const comment{390, 26, 130, 52, 16, 0xFF000000u, 0xFF0000FFu, 0xFFFFFFFFu, true, false, 1,
        2, QStringLiteral("Насос"), QStringLiteral("Arial")};
    QByteArray const v9 = V9BodyBuilder()
                              .header(1, 2, 5)
                              .sheet(1300, 910)
                              .element(3, 65, 1, 130, 13, {{false, 1}, {true, 0}}, {{true, 2}})
                              .constant(9, 7, 78, 52, 1)
                              .raw(6, TestBytes().i32(1).i32(4).u16(0x21).i8(1).i32(78).i32(104).i32(0).bytes())
                              .outputAddress(5, 0xFA, 312, 52, 2)
                              .horWire(1, 52)
                              .horWire(2, 52, {{260, 52, QStringLiteral("OUT")}})
                              .verWire(1, 286)
                              .comment(comment)
                              .junction(2, 1)
                              .raw(1, "abcde")
                              .raw(1, QByteArray())
                              .raw(12, "zz")
                              .end();
    TestBytes expected = toV10TestHead();
    toV10TestRecord(expected, 4,
        TestBytes().i32(1).u16(3).u8(2).u8(1).u16(65).u16(1).i32(130).i32(13).i8(0).i32(1).i8(1).i32(0).i8(1).i32(2));
    toV10TestRecord(expected, 5, TestBytes().i32(1).i32(9).u16(7).i32(78).i32(52).i32(1).u32(0));
    toV10TestRecord(expected, 6, TestBytes().i32(1).i32(4).u16(0x21).i32(78).i32(104).i32(0).u8(2).u8(0).u32(0));
    toV10TestRecord(expected, 7, TestBytes().i32(1).i32(5).u16(0xFA).i32(312).i32(52).i32(2).u8(1).u8(0).u32(0));
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(1).i32(52).i32(0));
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(2).i32(52).i32(1).i32(260).i32(52).string("OUT"));
    toV10TestRecord(expected, 9, TestBytes().i32(1).i32(1).i32(286).i32(0));
    toV10TestRecord(expected, 11,
        TestBytes()
            .i32(1)
            .i32(390)
            .i32(26)
            .i32(130)
            .i32(52)
            .i32(16)
            .u32(0xFF000000u)
            .u32(0xFF0000FFu)
            .u32(0xFFFFFFFFu)
            .i8(1)
            .i8(0)
            .i8(1)
            .i8(2)
            .string(QStringLiteral("Насос"))
            .string("Arial"));
    toV10TestRecord(expected, 10, TestBytes().i32(2).i32(1));
    toV10TestRecord(expected, 1, TestBytes().raw("abcde"));
    expected.i32(0).i32(0);
    EXPECT_EQ(toV10(v9).toHex(), expected.bytes().toHex());
}

// Constant 0x0101 drives wire 1 into a transfer element whose output wire 2 leads to output
// address 0x30; `inputLabel` and `outputLabel` name the two nets.
QByteArray toV10TestTransfer(bool inputInverted, bool outputInverted, char const* inputLabel, char const* outputLabel)
{
    auto labels = [](int x, char const* text) {
        return text ? std::vector<V9BodyBuilder::Label>{{x, 52, QString::fromLatin1(text)}}
                    : std::vector<V9BodyBuilder::Label>{};
    };
    return V9BodyBuilder()
        .header(1, 2, 5)
        .sheet(1300, 910)
        .element(43, 26, 1, 130, 13, {{inputInverted, 1}}, {{outputInverted, 2}})
        .constant(9, 0x0101, 52, 52, 1)
        .outputAddress(5, 0x30, 260, 52, 2)
        .horWire(1, 52, labels(78, inputLabel))
        .horWire(2, 52, labels(182, outputLabel))
        .end();
}

TestBytes toV10TestTransferTerminals(TestBytes body)
{
    toV10TestRecord(body, 5, TestBytes().i32(1).i32(9).u16(0x0101).i32(52).i32(52).i32(1).u32(0));
    toV10TestRecord(body, 7, TestBytes().i32(1).i32(5).u16(0x30).i32(260).i32(52).i32(2).u8(1).u8(0).u32(0));
    return body;
}

// Two nets of different names are not joined: the transfer element stays as an addition element
// with a second input on no wire.
TEST(ToV10, TransferBetweenDifferentNamesStaysAsAnAddition)
{
    TestBytes expected = toV10TestHead();
    toV10TestRecord(expected, 4,
        TestBytes().i32(1).u16(10).u8(2).u8(1).u16(26).u16(1).i32(130).i32(13).i8(0).i32(1).i8(0).i32(0).i8(0).i32(2));
    expected = toV10TestTransferTerminals(expected);
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(1).i32(52).i32(1).i32(78).i32(52).string("A"));
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(2).i32(52).i32(1).i32(182).i32(52).string("B"));
    expected.i32(0).i32(0);
    QByteArray const v10 = toV10(toV10TestTransfer(false, false, "A", "B"));
    EXPECT_EQ(v10.toHex(), expected.bytes().toHex());
    // The element record grew from 30 to 35 bytes.
    EXPECT_EQ(v10.mid(18 + 50 + 4, 4).toHex(), TestBytes().u32(35).bytes().toHex());
}

TEST(ToV10, TransferWithBothPinsInvertedBecomesANotElementWithAnInvertedOutput)
{
    TestBytes expected = toV10TestHead();
    toV10TestRecord(expected, 4,
        TestBytes().i32(1).u16(16).u8(1).u8(1).u16(26).u16(1).i32(130).i32(13).i8(0).i32(1).i8(1).i32(2));
    expected = toV10TestTransferTerminals(expected);
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(1).i32(52).i32(0));
    toV10TestRecord(expected, 8, TestBytes().i32(1).i32(2).i32(52).i32(0));
    expected.i32(0).i32(0);
    EXPECT_EQ(toV10(toV10TestTransfer(true, true, nullptr, nullptr)).toHex(), expected.bytes().toHex());
}

TestBytes toV10TestElement(std::uint16_t type, std::uint16_t id, std::int32_t x, std::int32_t y,
    std::vector<std::int32_t> const& inputWires, std::int32_t outputWire)
{
    TestBytes payload;
    payload.i32(1).u16(type).u8(std::uint8_t(inputWires.size())).u8(1).u16(26).u16(id).i32(x).i32(y);
    for (std::int32_t wire : inputWires)
        payload.i8(0).i32(wire);
    return payload.i8(0).i32(outputWire);
}

TestBytes toV10TestWire(std::int32_t id, std::int32_t position, char const* label = nullptr, std::int32_t labelX = 0)
{
    TestBytes payload;
    payload.i32(1).i32(id).i32(position).i32(label ? 1 : 0);
    if (label)
        payload.i32(labelX).i32(position).string(QString::fromLatin1(label));
    return payload;
}

// The edit pass on a whole sheet: the chain on row 52 becomes one wire from the constant to the
// output address, carrying the chain's one name; the transfer element without an input wire goes
// with the labelled point it fed; the two transfer elements of the group whose links close a
// loop stay as additions. The wires are numbered afresh in the sheet's order.
TEST(ToV10, PassJoinsTheChainsAndKeepsTheLoopedGroup)
{
    TestBytes expected = toV10TestHead();
    toV10TestRecord(expected, 4, toV10TestElement(10, 3, 130, 117, {2, 0}, 3));
    toV10TestRecord(expected, 4, toV10TestElement(3, 4, 260, 117, {3, 4}, 5));
    toV10TestRecord(expected, 4, toV10TestElement(10, 6, 390, 351, {6, 0}, 7));
    toV10TestRecord(expected, 5, TestBytes().i32(1).i32(9).u16(0x0101).i32(91).i32(52).i32(1).u32(0));
    toV10TestRecord(expected, 6, TestBytes().i32(1).i32(4).u16(0x20).i32(91).i32(156).i32(2).u8(1).u8(0).u32(0));
    toV10TestRecord(expected, 7, TestBytes().i32(1).i32(5).u16(0x30).i32(338).i32(52).i32(1).u8(1).u8(0).u32(0));
    toV10TestRecord(expected, 7, TestBytes().i32(1).i32(6).u16(0x31).i32(520).i32(156).i32(5).u8(1).u8(0).u32(0));
    toV10TestRecord(expected, 8, toV10TestWire(1, 52, "MID", 182));
    toV10TestRecord(expected, 8, toV10TestWire(2, 156, "X", 104));
    toV10TestRecord(expected, 8, toV10TestWire(3, 156));
    toV10TestRecord(expected, 8, toV10TestWire(4, 182));
    toV10TestRecord(expected, 8, toV10TestWire(5, 156));
    toV10TestRecord(expected, 8, toV10TestWire(6, 390));
    toV10TestRecord(expected, 8, toV10TestWire(7, 390));
    toV10TestRecord(expected, 9, toV10TestWire(1, 364));
    toV10TestRecord(expected, 9, toV10TestWire(2, 455));
    toV10TestRecord(expected, 10, TestBytes().i32(4).i32(2));
    toV10TestRecord(expected, 10, TestBytes().i32(5).i32(1));
    toV10TestRecord(expected, 10, TestBytes().i32(6).i32(1));
    toV10TestRecord(expected, 10, TestBytes().i32(7).i32(2));
    expected.i32(0).i32(0);
    EXPECT_EQ(toV10(toV10PassBody()).toHex(), expected.bytes().toHex());
}

// A damaged body used to give an empty result that the caller took for the diagram, and a body
// cut between two records, or one without records, a part of the diagram or an empty one.
TEST(ToV10, UnreadableBodyThrowsInsteadOfGivingAnEmptyBody)
{
    QByteArray const good = toV10TestTransfer(false, false, nullptr, nullptr);
    for (QByteArray const& bad : {good.left(good.size() - 12), good.left(30),
             V9BodyBuilder().header(1, 2, 5).raw(4, QByteArray(3, '\x2B')).end(), good.left(good.size() - 8),
             good.left(18 + 20), QByteArray(), V9BodyBuilder().end(),
             V9BodyBuilder()
                 .header(1, 2, 5)
                 .sheet(1300, 910)
                 .element(43, 26, 1, 130, 13, {{true, 1}, {false, 2}}, {{false, 3}})
                 .end()}) {
        try {
            QByteArray const result = toV10(bad);
            ADD_FAILURE() << "converted a damaged body into " << result.toHex().constData();
        } catch (ExceptionUnknownVersion const&) {
            ADD_FAILURE() << "a damaged body is not of an unknown version";
        } catch (Exception const&) {
        }
    }
}

class ToV10Fixture : public testing::TestWithParam<LegacyFixture> {};

// Every catalogue body of versions 2 to 8 goes on to version 10, and so does its version-9 golden:
// both roads give one body, framed as version 10 with no transfer element left.
TEST_P(ToV10Fixture, GoesOnToVersion10)
{
    LegacyFixture const& fixture = GetParam();
    QByteArray const v10 = toV10(convertToV9(fixture.body, fixture.version));
    EXPECT_EQ(v10.toHex(), toV10(fixture.golden).toHex());
    ASSERT_GE(v10.size(), 76);
    EXPECT_EQ(v10.left(4).toHex(), TestBytes().i32(2).bytes().toHex());
    EXPECT_EQ(v10.right(8).toHex(), TestBytes().i32(0).i32(0).bytes().toHex());
    EXPECT_EQ(toV10(fixture.golden), toV10(fixture.golden));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ToV10Fixture, testing::ValuesIn(legacyFixtures()), ByCaseName());

} // namespace
