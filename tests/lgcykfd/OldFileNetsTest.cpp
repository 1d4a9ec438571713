#include "BodyNets.h"
#include "CaseName.h"
#include "LegacyBodyBuilder.h"
#include "TestBytes.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/LegacyKfd.h"
#include "lgcykfd/model/KfdReader.h"

#include <QDataStream>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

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


// A sheet of the kind users draw, made from `seed`: rows of transfer elements (type 43, now and
// then with an inverted pin) and two-input elements (type 3), each output running on to the next
// element's input (at times touching it, a wire of zero length) or to one of a few bus wires, and
// constants and output addresses on the buses. The buses and some wires carry names from a small
// pool, so that islands of one name are one net.
QByteArray oldFileRandomSheet(unsigned int seed)
{
    std::mt19937 random(seed);
    auto chance = [&random](unsigned int percent) { return random() % 100 < percent; };
    QStringList const names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Насос")};
    auto name = [&] { return chance(40) ? names[int(random() % 3)] : QString(); };
    V9BodyBuilder body;
    body.header(1, 2, 5).sheet(3000, 2000);
    int const buses = 1 + int(random() % 4);
    std::vector<std::pair<std::int32_t, QString>> wires;
    std::vector<std::int32_t> busOf;
    // A wire at row y on a random bus, or none.
    auto busWire = [&](std::int32_t y) -> std::int32_t {
        if (chance(10))
            return 0;
        wires.emplace_back(y, chance(15) ? name() : QString());
        busOf.push_back(1 + std::int32_t(random() % unsigned(buses)));
        return std::int32_t(wires.size());
    };
    std::uint16_t id = 1;
    for (int row = 0; row < 3; ++row) {
        std::int32_t const y = 104 + 156 * row;
        std::int32_t x = 130;
        std::int32_t straightOn = 0;
        for (int count = 1 + int(random() % 5); count > 0; --count, ++id) {
            bool const transfer = chance(60);
            std::vector<V9BodyBuilder::Pin> inputs{{transfer && chance(10), straightOn ? straightOn : busWire(y)}};
            if (!transfer)
                inputs.push_back({false, busWire(y + 26)});
            straightOn = 0;
            if (count > 1 && chance(60)) {
                wires.emplace_back(y, name());
                busOf.push_back(0);
                straightOn = std::int32_t(wires.size());
            }
            V9BodyBuilder::Pin const output{transfer && chance(10), straightOn ? straightOn : busWire(y)};
            body.element(transfer ? 43 : 3, 260, id, x, y - 39, inputs, {output});
            // The next input stands 13 left of the next element: on this output's x when it touches.
            x += 286 + (chance(40) ? 0 : 13 * std::int32_t(1 + random() % 9));
        }
    }
    for (std::uint16_t terminal = 0; terminal < 3; ++terminal) {
        std::int32_t const y = 650 + 65 * terminal;
        if (chance(50))
            body.constant(-1, 0x100 + terminal, 39, y, busWire(y));
        else
            body.outputAddress(7, 0x30 + terminal, 39, y, busWire(y));
    }
    for (std::size_t wire = 0; wire < wires.size(); ++wire) {
        std::vector<V9BodyBuilder::Label> labels;
        if (!wires[wire].second.isNull())
            labels.push_back({2600, wires[wire].first, wires[wire].second});
        body.horWire(std::int32_t(wire) + 1, wires[wire].first, labels);
    }
    for (std::int32_t bus = 1; bus <= buses; ++bus) {
        QString const text = name();
        body.verWire(bus, 2600 + 65 * bus, text.isNull() ? std::vector<V9BodyBuilder::Label>{}
                                                          : std::vector<V9BodyBuilder::Label>{{2600, 52, text}});
    }
    for (std::size_t wire = 0; wire < wires.size(); ++wire) {
        if (busOf[wire] != 0)
            body.junction(std::int32_t(wire) + 1, busOf[wire]);
    }
    return body.end();
}

// The element records of a body by id number: type and inverted flags.
std::map<quint16, QByteArray> oldFileElements(QByteArray const& body)
{
    std::map<quint16, QByteArray> elements;
    QDataStream in(body);
    in.setByteOrder(QDataStream::LittleEndian);
    for (qint32 id = 0; (in >> id, id != 0);) {
        QByteArray payload;
        in >> payload;
        if (id == 4)
            elements[quint16(quint8(payload[10]) | quint8(payload[11]) << 8)] = payload;
    }
    return elements;
}

// Whatever the pass removes, only plain transfer elements go, and every pin and terminal keeps
// every connection it had, the removed ones' two nets made one.
TEST(OldFileRandomSheets, KeepEveryConnectionThroughTheConversion)
{
    for (unsigned int seed = 1; seed <= 400; ++seed) {
        QByteArray const v9 = oldFileRandomSheet(seed);
        QByteArray const v10 = toV10(v9);
        BodyNetList expected = bodyNets(v9, 9);
        std::map<quint16, QByteArray> const kept = oldFileElements(v10);
        for (auto const& element : oldFileElements(v9)) {
            if (kept.count(element.first) != 0)
                continue;
            QByteArray const& payload = element.second;
            // Type 43, one input and one output, neither inverted.
            ASSERT_EQ(payload.mid(4, 4).toHex(), QByteArray("2b000101")) << "seed " << seed;
            ASSERT_EQ(payload[20] | payload[25], 0) << "seed " << seed;
            expected = joinedThrough(expected, element.first);
        }
        ASSERT_EQ(bodyNets(v10, 10), expected) << "seed " << seed;
    }
}

} // namespace
