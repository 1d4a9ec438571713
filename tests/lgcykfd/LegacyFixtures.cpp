#include "LegacyFixtures.h"

#include "LegacyBodyBuilder.h"
#include "V9BodyBuilder.h"

#include <QString>

namespace {

using LB = LegacyBodyBuilder;

// What the versions add to the items they all have.
struct FixtureItems {
    bool deviceTypeRead;    // the settings record names the device type (from version 4)
    bool addressItems;      // address items of their own (from version 7)
    bool comments;          // comment blocks (from version 6)
    bool headerValues;      // header-value blocks (from version 7)
    bool oldPointIds;       // the point id 0 is a real point and type 32 has a third pin (2 and 3)
};

FixtureItems fixtureItemsOf(unsigned int version)
{
    return FixtureItems{version >= 4, version >= 7, version >= 6, version >= 7, version <= 3};
}

// The typed-in constant of element 1 as each version stores it: -2 from version 5 on, coded before.
std::uint32_t fixtureTypedConstantId(unsigned int version)
{
    if (version >= 5)
        return static_cast<std::uint32_t>(-2);
    return version == 4 ? 0x7FFFFFFF : 0xBFFFFFFF;
}

// The diagram of the catalogue, as a body of the version:
// - element 1, type 3 (output, then two inputs) at (200, 130): its inverted output joined at point
//   10, a typed-in constant 0x1234 on input 0, input 1 joined at point 11;
// - element 2, type 37 (output, then inputs 2, 0, 1) at (650, 130): an inverted output address
//   0xFA, input 2 joined at point 16, an input address 0x21 on input 0, nothing on input 1;
// - in versions 2 and 3, element 7, type 32 at (910, 260): its output joined at the point id 0,
//   an inverted input that is not joined (link bits 0), and the third pin at point 20;
// - constant item 3 at (100, 390), joined inverted at point 12, value 0 (so 1 once inverted);
// - constant item 4 at (100, 520), value 7 named by database id 9, with an output address 0x30;
// - from version 7, address item 5 at (130, 650) with input address 5 joined at point 13, and
//   address item 6 at (1000, 650) with output address 6 joined at point 14;
// - the free point 15 at (520, 260); the names 1 "IN1", 2 "OUT" and 3 "AUX";
// - wires: H1 (y 130, points 10 17, a label), V1 (x 520, points 17 18 15), H2 (kind 1, y 182,
//   points 18 16, two labels), H3 (y 390, points 12 11 19), from version 7 H4 (y 650, points 13 14
//   15), V2 (x 780, point 19, labelled "AUX", so that the net of H3 keeps the constant of item 3
//   as its only source and the diagram compiles), in versions 2 and 3 H5 (y 260, points 0 20);
// - from version 6 a comment, a header-value block and a block of an unknown tag; version 5 ends
//   with the int32 1.
QByteArray fixtureBody(unsigned int version)
{
    FixtureItems const items = fixtureItemsOf(version);
    LB body;
    body.sheet(1300, 910).settings(1, 0x0103);
    body.element(1, 3, 200, 130)
        .pinJoint(LB::inverted | LB::linked, 10)
        .pinConstant(fixtureTypedConstantId(version), 0x1234)
        .pinJoint(LB::linked, 11);
    body.element(2, 37, 650, 130)
        .pinAddress(LB::inverted | 0x0FA, 77)
        .pinJoint(LB::linked, 16)
        .pinAddress(0x021, 78)
        .pinEmpty(5);
    if (items.oldPointIds)
        body.element(7, 32, 910, 260).pinJoint(LB::linked, 0).pinJoint(LB::inverted, 0).pinJoint(LB::linked, 20);
    body.element(3, 0, 100, 390).pinJoint(LB::inverted | LB::linked, 12).pinConstant(5, 0);
    body.element(4, 0, 100, 520).pinConstant(9, 7).pinAddress(0x030, 10);
    if (items.addressItems) {
        body.element(5, 0xFFFD, 130, 650).pinJoint(LB::linked, 13).pinAddress(0x005, 20);
        body.element(6, 0xFFFD, 1000, 650).pinAddress(0x006, 21).pinJoint(LB::linked, 14);
    }
    body.endElements();
    body.point(15, 520, 260).endPoints();
    body.name(1, QStringLiteral("IN1")).name(2, QStringLiteral("OUT"));
    body.name(3, QString::fromLatin1(legacyFixtureVerticalLabel)).endNames();
    body.wire(0, 330, 130, 1, {10, 17}, {QPointF(13, -16)});
    body.wire(2, 520, 130, 0, {17, 18, 15});
    body.wire(1, 520, 182, 2, {18, 16}, {QPointF(0, -16), QPointF(52, -16)});
    body.wire(0, 0, 390, 0, {12, 11, 19});
    if (items.addressItems)
        body.wire(0, 0, 650, 0, {13, 14, 15});
    body.wire(2, 780, 400, 3, {19}, {QPointF(4, -10)});
    if (items.oldPointIds)
        body.wire(0, 910, 260, 0, {0, 20});
    body.endWires();
    if (version == 5)
        body.tail(1);
    if (items.comments) {
        body.commentBlock(LB::Comment{650, 520, 260, 78, QStringLiteral("Счётчик\nимпульсов"), QStringLiteral("Arial"),
            13, 0xFF000000, 0xFF0000FF, 0xFFFFFFE0, 1, 0, 1, 2});
        body.headerValuesBlock(1, 15);
        body.block(3, QByteArray("\x01\x02\x03\x04\x05\x06", 6));
        body.endBlocks();
    }
    return body.bytes();
}

// The version-9 body of `fixtureBody`. Positions are on the grid of 13: an element is stored 13 to
// the right of and 39 above its legacy position. Horizontal wires, in the order they arise: 1 the
// constant of element 1, 2 and 3 the addresses of element 2, 4 the address of constant item 4,
// 5 H1, 6 the free point of V1, 7 H2, 8 H3, then 9 H4 (from version 7) or H5 (versions 2, 3).
// Vertical wires: 1 V1, then 2 the free point of H4 (from version 7), then V2, then the free
// point of H5 (versions 2, 3).
QByteArray fixtureGolden(unsigned int version)
{
    FixtureItems const items = fixtureItemsOf(version);
    V9BodyBuilder golden;
    golden.header(items.deviceTypeRead ? 0x0103 : 1, items.headerValues ? 1 : 0, items.headerValues ? 15 : 0);
    golden.sheet(1300, 910);
    golden.element(3, 260, 1, 208, 91, {{false, 1}, {false, 8}}, {{true, 5}});
    golden.element(37, 260, 2, 663, 91, {{false, 3}, {false, 0}, {false, 7}}, {{true, 2}});
    if (items.oldPointIds)
        golden.element(32, 260, 7, 923, 221, {{true, 0}}, {{false, 9}});
    golden.constant(version >= 4 ? -2 : -3, 0x1234, 195, 130, 1);
    golden.constant(-1, 1, 104, 390, 8);
    golden.constant(9, 7, 104, 520, 4);
    golden.inputAddress(78, 0x21, 650, 130, 3);
    if (items.addressItems)
        golden.inputAddress(20, 5, 130, 650, 9);
    golden.outputAddress(77, 0xFA, 936, 130, 2);
    golden.outputAddress(10, 0x30, 104, 520, 4);
    if (items.addressItems)
        golden.outputAddress(21, 6, 1001, 650, 9);
    QString const out = QStringLiteral("OUT");
    QString const aux = QString::fromLatin1(legacyFixtureVerticalLabel);
    golden.horWire(1, 130).horWire(2, 130).horWire(3, 130).horWire(4, 520);
    golden.horWire(5, 130, {{338, 117, QStringLiteral("IN1")}});
    golden.horWire(6, 260);
    golden.horWire(7, 182, {{520, 169, out}, {572, 169, out}});
    golden.horWire(8, 390);
    if (items.addressItems)
        golden.horWire(9, 650);
    if (items.oldPointIds)
        golden.horWire(9, 260);
    int const v2 = items.addressItems ? 3 : 2;
    golden.verWire(1, 520);
    if (items.addressItems)
        golden.verWire(2, 520);
    // Label of V2: (780 - 10 + 3, 400 + 4 + the label width) on the grid.
    golden.verWire(v2, 780, {{767, 442, aux}});
    if (items.oldPointIds)
        golden.verWire(3, 910);
    if (items.comments)
        golden.comment(V9BodyBuilder::Comment{650, 520, 260, 78, 13, 0xFF000000, 0xFF0000FF, 0xFFFFFFE0, true, false,
            2, 3, QStringLiteral("Счётчик\nимпульсов"), QStringLiteral("Arial")});
    golden.junction(5, 1).junction(6, 1).junction(7, 1);
    if (items.addressItems)
        golden.junction(9, 2);
    golden.junction(8, v2);
    if (items.oldPointIds)
        golden.junction(9, 3);
    return golden.end();
}

} // namespace

char const* const legacyFixtureVerticalLabel = "AUX";

std::vector<LegacyFixture> const& legacyFixtures()
{
    static std::vector<LegacyFixture> const fixtures = [] {
        std::vector<LegacyFixture> all;
        char const* const names[] = {"", "", "v2", "v3", "v4", "v5", "v6", "v7", "v8"};
        for (unsigned int version = 2; version <= 8; ++version)
            all.push_back(LegacyFixture{names[version], version, fixtureBody(version), fixtureGolden(version)});
        return all;
    }();
    return fixtures;
}

void PrintTo(LegacyFixture const& fixture, std::ostream* out)
{
    *out << fixture.name;
}
