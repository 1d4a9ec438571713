#include "BodyNets.h"
#include "CaseName.h"
#include "LegacyBodyBuilder.h"
#include "TestBytes.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/LegacyKfd.h"
#include "lgcykfd/model/KfdReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

using namespace LegacyKfd;
using LB = LegacyBodyBuilder;

// A version-8 body in which a vertical wire touches one horizontal wire at two points: constant
// item 1 (value 5) drives transfer element 2 (type 43), whose output wire reaches the vertical
// wire at x 520; that wire meets the wire of input 0 of element 3 (type 3) at points 21 and 22.
// Element 3's output drives output address 0x30. With `verticalFirst` the vertical wire comes
// before the horizontal one it touches twice, so that it waits under both points.
QByteArray oldFileDoubleTouch(bool verticalFirst)
{
    LB body;
    body.sheet(1300, 910).settings(1, 0x0103);
    body.element(1, 0, 52, 130).pinJoint(LB::linked, 10).pinConstant(static_cast<std::uint32_t>(-1), 5);
    body.element(2, 43, 130, 130).pinJoint(LB::linked, 12).pinJoint(LB::linked, 11);
    body.element(3, 3, 650, 260).pinAddress(0x030, 40).pinJoint(LB::linked, 13).pinEmpty();
    body.endElements().endPoints().endNames();
    body.wire(0, 52, 130, 0, {10, 11});
    body.wire(0, 416, 130, 0, {12, 20});
    if (verticalFirst)
        body.wire(2, 520, 130, 0, {20, 21, 22});
    body.wire(0, 520, 260, 0, {21, 13, 22});
    if (!verticalFirst)
        body.wire(2, 520, 130, 0, {20, 21, 22});
    body.endWires().endBlocks();
    return body.bytes();
}

struct DoubleTouchCase {
    char const* name;
    bool verticalFirst;
};

void PrintTo(DoubleTouchCase const& row, std::ostream* out)
{
    *out << row.name;
}

class OldFileDoubleTouch : public testing::TestWithParam<DoubleTouchCase> {};

// The transfer element gives way to plain wiring, and every other connection of the file stays:
// the constant still reaches input 0 of element 3.
TEST_P(OldFileDoubleTouch, KeepsEveryConnectionThroughTheConversion)
{
    QByteArray const v9 = convertToV9(oldFileDoubleTouch(GetParam().verticalFirst), 8);
    BodyNetList const source = bodyNets(v9, 9);
    ASSERT_EQ(source, (BodyNetList{{"const 0005", "E2.in0"}, {"E2.out0", "E3.in0"}, {"E3.out0", "out 0030"}}));
    EXPECT_EQ(bodyNets(toV10(v9), 10), joinedThrough(source, 2));
    EXPECT_EQ(joinedThrough(source, 2), (BodyNetList{{"const 0005", "E3.in0"}, {"E3.out0", "out 0030"}}));
}

INSTANTIATE_TEST_SUITE_P(WireOrders, OldFileDoubleTouch,
    testing::Values(DoubleTouchCase{"vertical wire last", false}, DoubleTouchCase{"vertical wire first", true}),
    ByCaseName());

// The same diagram as a version-9 body that names the double touch in two junction records,
// every position moved by (dx, dy).
QByteArray oldFileDoubleJunction(qint32 dx, qint32 dy)
{
    return V9BodyBuilder()
        .header(0x0103, 0, 0)
        .sheet(1300, 910)
        .element(43, 260, 2, 143 + dx, 91 + dy, {{false, 1}}, {{false, 2}})
        .element(3, 260, 3, 663 + dx, 221 + dy, {{false, 3}, {false, 0}}, {{false, 4}})
        .constant(-1, 5, 52 + dx, 130 + dy, 1)
        .outputAddress(40, 0x30, 936 + dx, 260 + dy, 4)
        .horWire(1, 130 + dy)
        .horWire(2, 130 + dy)
        .horWire(3, 260 + dy)
        .horWire(4, 260 + dy)
        .verWire(1, 520 + dx)
        .junction(2, 1)
        .junction(3, 1)
        .junction(3, 1)
        .end();
}

BodyNetList const oldFileJoinedNets{{"const 0005", "E3.in0"}, {"E3.out0", "out 0030"}};

TEST(OldFileDoubleJunction, KeepsEveryConnectionThroughTheConversion)
{
    EXPECT_EQ(bodyNets(toV10(oldFileDoubleJunction(0, 0)), 10), oldFileJoinedNets);
}

// The largest multiple of 13 not above `value`, for shifts that keep the diagram on the grid.
constexpr qint32 oldFileOnGrid(qint64 value)
{
    return qint32((value >= 0 ? value : value - 12) / 13 * 13);
}

constexpr qint32 oldFileLimit = KfdReader::coordinateLimit;
// The diagram spans x 52 to 936 and y 91 to 260.
constexpr qint32 oldFileLeft = 52, oldFileRight = 936, oldFileTop = 91, oldFileBottom = 260;

struct OldFilePlaceCase {
    char const* name;
    qint32 dx;
    qint32 dy;
    bool accepted;
};

void PrintTo(OldFilePlaceCase const& row, std::ostream* out)
{
    *out << row.name;
}

class OldFilePlace : public testing::TestWithParam<OldFilePlaceCase> {};

// Up to the limit the pass works out its pin points and wire ends exactly and keeps every
// connection; beyond it, and near the ends of the int range, the body is refused before anything
// is worked out.
TEST_P(OldFilePlace, IsConvertedExactlyUpToTheLimitAndRefusedBeyond)
{
    QByteArray const v9 = oldFileDoubleJunction(GetParam().dx, GetParam().dy);
    if (!GetParam().accepted) {
        EXPECT_THROW(toV10(v9), ExceptionMalformedBody);
        return;
    }
    QByteArray const v10 = toV10(v9);
    EXPECT_EQ(bodyNets(v10, 10), oldFileJoinedNets);
    // The element that stays keeps its place, exactly.
    QByteArray const place = TestBytes().i32(663 + GetParam().dx).i32(221 + GetParam().dy).bytes();
    EXPECT_TRUE(v10.contains(place));
}

INSTANTIATE_TEST_SUITE_P(Places, OldFilePlace,
    testing::Values(OldFilePlaceCase{"bottom right at the limit", oldFileOnGrid(oldFileLimit - oldFileRight),
                        oldFileOnGrid(oldFileLimit - oldFileBottom), true},
        OldFilePlaceCase{"top left at the limit", -oldFileOnGrid(oldFileLimit + oldFileLeft),
            -oldFileOnGrid(oldFileLimit + oldFileTop), true},
        OldFilePlaceCase{"one past the right", oldFileLimit - oldFileRight + 1, 0, false},
        OldFilePlaceCase{"one past the top", 0, -oldFileLimit - oldFileTop - 1, false},
        OldFilePlaceCase{"near the largest int", oldFileOnGrid(qint64(INT32_MAX) - oldFileRight), 0, false},
        OldFilePlaceCase{"near the smallest int", 0, -oldFileOnGrid(-qint64(INT32_MIN) - oldFileTop), false}),
    ByCaseName());

} // namespace
