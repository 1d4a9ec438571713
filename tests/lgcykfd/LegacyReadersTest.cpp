#include "CaseName.h"
#include "LegacyBodyBuilder.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/AdapterV3toV4.h"
#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacyKfd.h"
#include "lgcykfd/LegacyReaders.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <algorithm>
#include <limits>

using namespace LegacyKfd;

namespace {

using LB = LegacyBodyBuilder;

// Reads the body of the version into the builder through the stages of its version, as the
// conversion does, so that what the version-9 body does not show (the unknown-data flag, the Qt
// alignment) can be looked at.
void readLegacyInto(QByteArray const& body, unsigned int version, BuilderData& builder)
{
    QDataStream stream(body);
    AdapterV7toV8 toV8(&builder);
    AdapterV6toV7 toV7(&toV8);
    AdapterV5toV6 toV6(&toV7);
    AdapterV4toV5 toV5(&toV6);
    AdapterV3toV4 toV4(&toV5);
    switch (version) {
    case 8:
        return readV8(stream, builder);
    case 7:
        return readV7(stream, toV8);
    case 6:
        return readV6(stream, toV7);
    case 5:
        return readV5(stream, toV6);
    case 4:
        return readV4(stream, toV5);
    default:
        return readV3(stream, toV4);
    }
}

// What ends a body of the version after its wires section: the block section's size 0, the one
// int32 of version 5, or nothing.
LB& legacyEnding(LB& body, unsigned int version)
{
    if (version >= 6)
        return body.endBlocks();
    if (version == 5)
        return body.tail(0);
    return body;
}

// The points, names and wires sections, all empty, and the version's ending.
LB& legacyEmptySectionsAfterElements(LB& body, unsigned int version)
{
    body.endElements().endPoints().endNames().endWires();
    return legacyEnding(body, version);
}

QByteArray v9Empty(std::uint16_t deviceType, std::int32_t width, std::int32_t height)
{
    return V9BodyBuilder().header(deviceType, 0, 0).sheet(width, height).end();
}

struct SmallestBodyCase {
    char const* name;
    unsigned int version;
    int size;
};

class SmallestBodyTest : public testing::TestWithParam<SmallestBodyCase> {};

// The sheet size at the edges of its 16 bits is written zero-extended.
TEST_P(SmallestBodyTest, IsAnEmptyDiagramOfTheSheetSize)
{
    LB body;
    body.sheet(0xFFFF, 0x8000);
    legacyEmptySectionsAfterElements(body, GetParam().version);
    ASSERT_EQ(body.bytes().size(), GetParam().size);
    EXPECT_EQ(convertToV9(body.bytes(), GetParam().version), v9Empty(1, 0xFFFF, 0x8000));
}

INSTANTIATE_TEST_SUITE_P(Versions, SmallestBodyTest,
    testing::Values(SmallestBodyCase{"v8", 8, 18}, SmallestBodyCase{"v7", 7, 18}, SmallestBodyCase{"v6", 6, 18},
        SmallestBodyCase{"v5", 5, 18}, SmallestBodyCase{"v4", 4, 14}, SmallestBodyCase{"v3", 3, 14},
        SmallestBodyCase{"v2", 2, 14}),
    ByCaseName());

struct SettingsCase {
    char const* name;
    unsigned int version;
    std::uint16_t flag;
    std::uint16_t expectedDeviceType;
};

class SettingsRecordTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsRecordTest, NamesTheDeviceTypeOnlyWithFlagOneFromVersionFour)
{
    LB body;
    body.sheet(13, 26).settings(GetParam().flag, 5);
    legacyEmptySectionsAfterElements(body, GetParam().version);
    EXPECT_EQ(convertToV9(body.bytes(), GetParam().version), v9Empty(GetParam().expectedDeviceType, 13, 26));
}

INSTANTIATE_TEST_SUITE_P(Versions, SettingsRecordTest,
    testing::Values(SettingsCase{"v8 flag 1", 8, 1, 5}, SettingsCase{"v8 flag 0", 8, 0, 1},
        SettingsCase{"v8 flag 2", 8, 2, 1}, SettingsCase{"v7 flag 1", 7, 1, 5}, SettingsCase{"v6 flag 1", 6, 1, 5},
        SettingsCase{"v5 flag 1", 5, 1, 5}, SettingsCase{"v4 flag 1", 4, 1, 5}, SettingsCase{"v3 flag 1", 3, 1, 1},
        SettingsCase{"v2 flag 1", 2, 1, 1}),
    ByCaseName());

// Type 29 has three inputs and one output; a pin record of a kind that carries nothing is the kind
// alone, so the next element is read in step.
TEST(LegacyElementSection, PinRecordsFollowThePinCountOfTheType)
{
    LB body;
    body.sheet(0, 0).element(1, 29, 0, 39).pinEmpty(5).pinEmpty(5).pinEmpty(5).pinEmpty(5);
    body.element(2, 16, 0, 143).pinEmpty(3).pinEmpty(0xFFFF);
    legacyEmptySectionsAfterElements(body, 8);
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(0, 0)
                                    .element(29, 260, 1, 13, 0, {{false, 0}, {false, 0}, {false, 0}}, {{false, 0}})
                                    .element(16, 260, 2, 13, 104, {{false, 0}}, {{false, 0}})
                                    .end();
    EXPECT_EQ(convertToV9(body.bytes(), 8), expected);
}

TEST(LegacyWiresSection, KindTwoIsVerticalAndEveryOtherKindHorizontal)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames();
    body.wire(0, 0, 13, 0, {}).wire(1, 0, 26, 0, {}).wire(7, 0, 39, 0, {}).wire(2, 52, 0, 0, {}).endWires();
    body.endBlocks();
    QByteArray const expected
        = V9BodyBuilder().header(1, 0, 0).sheet(0, 0).horWire(1, 13).horWire(2, 26).horWire(3, 39).verWire(1, 52).end();
    EXPECT_EQ(convertToV9(body.bytes(), 8), expected);
}

// Names are taken up to their first zero byte; the length 0 is a null name, written as an empty
// one. A name as long as 0x8000 characters keeps every one of them.
TEST(LegacyNamesSection, LabelTextsKeepTheirNamesUpToTheFirstZero)
{
    QString const longName(0x8000, QLatin1Char('x'));
    LB body;
    body.sheet(0, 0).endElements().endPoints();
    body.name(1, QString::fromUtf8("ab\0cd", 5)).raw(QByteArray("\x02\x00\x00\x00\x00\x00", 6));
    body.name(3, longName).name(4, QStringLiteral("Вход")).endNames();
    body.wire(0, 0, 13, 1, {}, {QPointF(0, -3)}).wire(0, 0, 26, 2, {}, {QPointF(0, -3)});
    body.wire(0, 0, 39, 3, {}, {QPointF(0, -3)}).wire(0, 0, 52, 4, {}, {QPointF(0, -3)}).endWires();
    body.endBlocks();
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(0, 0)
                                    .horWire(1, 13, {{0, 13, QStringLiteral("ab")}})
                                    .horWire(2, 26, {{0, 26, QString()}})
                                    .horWire(3, 39, {{0, 39, longName}})
                                    .horWire(4, 52, {{0, 52, QStringLiteral("Вход")}})
                                    .end();
    EXPECT_EQ(convertToV9(body.bytes(), 8), expected);
}

TEST(LegacyBlockSection, UnknownBlockIsSkippedByItsSizeAndMarked)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames().endWires();
    body.block(3, QByteArray("\x01\x02\x03\x04\x05\x06", 6)).headerValuesBlock(1, 15).endBlocks();
    for (unsigned int const version : {7u, 8u}) {
        BuilderData builder;
        readLegacyInto(body.bytes(), version, builder);
        EXPECT_TRUE(builder.hasUnknownData()) << version;
        EXPECT_EQ(builder.data().headerValue1, 1) << version;
        EXPECT_EQ(builder.data().headerValue2, 15) << version;
    }
}

// Version 6 has comments but no header values: a tag-2 block is data it does not know.
TEST(LegacyBlockSection, VersionSixSkipsHeaderValuesAndReadsTheCommentAfterThem)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames().endWires();
    body.headerValuesBlock(1, 15);
    body.commentBlock(LB::Comment{13, 26, 260, 78, QStringLiteral("c"), QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0, 0});
    body.endBlocks();
    BuilderData builder;
    readLegacyInto(body.bytes(), 6, builder);
    EXPECT_TRUE(builder.hasUnknownData());
    EXPECT_EQ(builder.data().headerValue1, 0);
    EXPECT_EQ(builder.data().headerValue2, 0);
    ASSERT_EQ(builder.data().comments.size(), 1u);
    EXPECT_EQ(builder.data().comments[0].text, QStringLiteral("c"));
}

struct AlignmentCase {
    char const* name;
    std::uint8_t horizontalIndex;
    std::uint8_t verticalIndex;
    int alignment;
};

class CommentAlignmentTest : public testing::TestWithParam<AlignmentCase> {};

TEST_P(CommentAlignmentTest, IndexesGiveQtAlignmentWithLeftAndTopBeyondTheTables)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames().endWires();
    body.commentBlock(LB::Comment{0, 0, 13, 13, QString(), QString(), 12, 0, 0, 0, 0, 0, GetParam().horizontalIndex,
        GetParam().verticalIndex});
    body.endBlocks();
    for (unsigned int const version : {6u, 7u, 8u}) {
        BuilderData builder;
        readLegacyInto(body.bytes(), version, builder);
        ASSERT_EQ(builder.data().comments.size(), 1u) << version;
        EXPECT_EQ(builder.data().comments[0].alignment, GetParam().alignment) << version;
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, CommentAlignmentTest,
    testing::Values(AlignmentCase{"0 0", 0, 0, Qt::AlignLeft | Qt::AlignTop},
        AlignmentCase{"1 2", 1, 2, Qt::AlignHCenter | Qt::AlignBottom},
        AlignmentCase{"2 1", 2, 1, Qt::AlignRight | Qt::AlignVCenter},
        AlignmentCase{"3 255", 3, 255, Qt::AlignLeft | Qt::AlignTop}),
    ByCaseName());

TEST(LegacyVersionFive, FinalIntegerSaysWhetherUnknownDataFollowed)
{
    for (std::int32_t const tail : {0, 7}) {
        LB body;
        body.sheet(0, 0).endElements().endPoints().endNames().endWires().tail(tail);
        BuilderData builder;
        readLegacyInto(body.bytes(), 5, builder);
        EXPECT_EQ(builder.hasUnknownData(), tail != 0) << tail;
    }
}

struct ConstantIdCase {
    char const* name;
    unsigned int version;
    std::uint32_t stored;
    std::int32_t written;
};

class ConstantDatabaseIdTest : public testing::TestWithParam<ConstantIdCase> {};

// Type 3 takes input 0 at legacy pin 1; its constant sits at the pin on a wire of its own.
TEST_P(ConstantDatabaseIdTest, TypedInValuesAreCodedBeforeVersionFive)
{
    LB body;
    body.sheet(0, 0).element(1, 3, 0, 39).pinEmpty().pinConstant(GetParam().stored, 0x8000).pinEmpty();
    legacyEmptySectionsAfterElements(body, GetParam().version);
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(0, 0)
                                    .element(3, 260, 1, 13, 0, {{false, 1}, {false, 0}}, {{false, 0}})
                                    .constant(GetParam().written, 0x8000, 0, 39, 1)
                                    .horWire(1, 39)
                                    .end();
    EXPECT_EQ(convertToV9(body.bytes(), GetParam().version), expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, ConstantDatabaseIdTest,
    testing::Values(ConstantIdCase{"v4 7FFFFFFF", 4, 0x7FFFFFFF, -2}, ConstantIdCase{"v4 -2", 4, 0xFFFFFFFE, -2},
        ConstantIdCase{"v4 12", 4, 12, 12}, ConstantIdCase{"v4 -1", 4, 0xFFFFFFFF, -1},
        ConstantIdCase{"v4 BFFFFFFF", 4, 0xBFFFFFFF, -3}, ConstantIdCase{"v3 BFFFFFFF", 3, 0xBFFFFFFF, -3},
        ConstantIdCase{"v2 7FFFFFFF", 2, 0x7FFFFFFF, -2}, ConstantIdCase{"v5 7FFFFFFF", 5, 0x7FFFFFFF, 0x7FFFFFFF},
        ConstantIdCase{"v7 -4", 7, 0xFFFFFFFC, -4}, ConstantIdCase{"v8 BFFFFFFF", 8, 0xBFFFFFFF, -1073741825}),
    ByCaseName());

// The third pin of a type-32 element at (100, 200), joined at the point id 0, is the free point
// 32000 at (100, 226); a wire that lists the point id 0 ends there on a zero-length vertical wire.
TEST(LegacyVersionTwo, ThirdPinOfTypeThirtyTwoBecomesAFreePoint)
{
    LB body;
    body.sheet(0, 0).settings(1, 5);
    body.element(1, 32, 100, 200).pinJoint(LB::linked, 5).pinJoint(0, 0).pinJoint(LB::inverted | LB::linked, 0);
    body.endElements().endPoints().endNames().wire(0, 0, 226, 0, {0}).endWires();
    QByteArray const expected = V9BodyBuilder()
                                    .header(1, 0, 0)
                                    .sheet(0, 0)
                                    .element(32, 260, 1, 117, 156, {{false, 0}}, {{false, 0}})
                                    .horWire(1, 221)
                                    .verWire(1, 104)
                                    .junction(1, 1)
                                    .end();
    EXPECT_EQ(convertToV9(body.bytes(), 2), expected);
}

// Before version 4 a pin is joined when its link bits are set, also at the point id 0.
TEST(LegacyVersionTwo, PinIsJoinedAtPointZeroOnlyWithLinkBits)
{
    for (std::uint16_t const bits : {std::uint16_t(0), LB::linked}) {
        LB body;
        body.sheet(0, 0).element(1, 3, 0, 39).pinEmpty().pinJoint(bits, 0).pinEmpty();
        body.endElements().endPoints().endNames().wire(0, 0, 39, 0, {0}).endWires();
        QByteArray const expected = V9BodyBuilder()
                                        .header(1, 0, 0)
                                        .sheet(0, 0)
                                        .element(3, 260, 1, 13, 0, {{false, bits != 0 ? 1 : 0}, {false, 0}}, {{false, 0}})
                                        .horWire(1, 39)
                                        .end();
        EXPECT_EQ(convertToV9(body.bytes(), 2), expected) << bits;
    }
}

struct PinCountCase {
    char const* name;
    unsigned int version;
    std::uint16_t type;
    // The pin records that the version reads for the type; -1 when it has no entry.
    int pins;
};

class PinCountTableTest : public testing::TestWithParam<PinCountCase> {};

// Without a number of pin records nothing after the element could be read in step.
TEST_P(PinCountTableTest, ElementTypeOutsideTheVersionsTableIsRefused)
{
    LB body;
    body.sheet(0, 0).element(1, GetParam().type, 0, 39);
    for (int pin = 0; pin < std::max(GetParam().pins, 2); ++pin)
        body.pinEmpty();
    legacyEmptySectionsAfterElements(body, GetParam().version);
    if (GetParam().pins < 0)
        EXPECT_THROW(convertToV9(body.bytes(), GetParam().version), ExceptionUnknownElementType);
    else
        EXPECT_NO_THROW(convertToV9(body.bytes(), GetParam().version));
}

INSTANTIATE_TEST_SUITE_P(Versions, PinCountTableTest,
    testing::Values(PinCountCase{"v8 type 52", 8, 52, 6}, PinCountCase{"v8 type 1", 8, 1, -1},
        PinCountCase{"v8 type 2", 8, 2, -1}, PinCountCase{"v8 type 53", 8, 53, -1},
        PinCountCase{"v7 address item", 7, 0xFFFD, 2}, PinCountCase{"v7 type FFFC", 7, 0xFFFC, -1},
        PinCountCase{"v6 type 50", 6, 50, 3}, PinCountCase{"v6 type 51", 6, 51, -1},
        PinCountCase{"v6 address item", 6, 0xFFFD, -1}, PinCountCase{"v5 type 46", 5, 46, 4},
        PinCountCase{"v5 type 52", 5, 52, -1}, PinCountCase{"v4 type 45", 4, 45, 4},
        PinCountCase{"v4 type 46", 4, 46, -1}, PinCountCase{"v3 type 32", 3, 32, 3},
        PinCountCase{"v3 address item", 3, 0xFFFD, -1}, PinCountCase{"v2 constant item", 2, 0, 2},
        PinCountCase{"v2 type 50", 2, 50, -1}),
    ByCaseName());

struct DamagedBodyCase {
    char const* name;
    QByteArray afterWires;
    bool truncated;
};

class DamagedBodyTest : public testing::TestWithParam<DamagedBodyCase> {};

// Fields that no writer produced are refused before they are used: a block smaller than its own
// tag, a string longer than the rest of the body (found before anything is allocated for it).
TEST_P(DamagedBodyTest, IsRefusedWithTheDamagedBodyException)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames().endWires().raw(GetParam().afterWires);
    if (GetParam().truncated)
        EXPECT_THROW(convertToV9(body.bytes(), 8), ExceptionTruncatedBody);
    else
        EXPECT_THROW(convertToV9(body.bytes(), 8), ExceptionMalformedBody);
}

INSTANTIATE_TEST_SUITE_P(Fields, DamagedBodyTest,
    testing::Values(DamagedBodyCase{"block size 3", TestBytes().i32(3).i32(3).i32(0).bytes(), false},
        DamagedBodyCase{"block size -8", TestBytes().i32(-8).i32(3).i32(0).bytes(), false},
        DamagedBodyCase{"block beyond the end", TestBytes().i32(100).i32(3).i32(0).bytes(), true},
        DamagedBodyCase{"comment text beyond the end",
            TestBytes().i32(40).i32(1).f64(0).f64(0).i32(0).i32(0).u32(0xFFFFFFFF).bytes(), true}),
    ByCaseName());

TEST(LegacyDamagedBody, CoordinateThatIsNotANumberIsRefused)
{
    LB body;
    body.sheet(0, 0).endElements().endPoints().endNames();
    body.wire(0, 0, std::numeric_limits<double>::quiet_NaN(), 0, {}).endWires().endBlocks();
    EXPECT_THROW(convertToV9(body.bytes(), 8), ExceptionMalformedBody);
}

} // namespace
