/*
 * Checks how NetList::from_records turns a flat array of owner-linked records into a tree of
 * levels and blocks, and which arrays it refuses. Tests add records through RecordBuilder, keep
 * the returned indices, and compare them with the ids, paths and links of the result. A fresh
 * builder already holds record 0 and a root composite at ROOT, so the first added record has index
 * 2. Because an owner's index is needed to add its child, tests that want another order or a
 * broken tree patch the owner field afterwards. Order keys and the text forms of records are
 * checked separately.
 */
#include "kxapi/lib/src/netlist/netlist.h"

#include "../links.h"
#include "../printers.h"
#include "../record_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kxapi;
using kxapi::netlist::NetList;
using kxapi::netlist::order_key;
using kxapi::test::net;
using kxapi::test::RecordBuilder;
using kxapi::test::ROOT;

namespace {

// A failed read is reported but still returns an empty level, so callers assert the number of
// blocks before they index into it.
Kfd read(RecordBuilder const& r)
{
    auto kfd = NetList::from_records(r.data(), r.size());
    EXPECT_TRUE(kfd.ok()) << error_name(kfd.error());
    return kfd.ok() ? *kfd : Kfd{};
}

// --- order_key ---------------------------------------------------------------------------------

struct OrderRow {
    double x;
    double y;
    std::int32_t key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the row type.
void PrintTo(OrderRow const& row, std::ostream* os)
{
    *os << "(" << row.x << ", " << row.y << ")";
}

class OrderKeyTest : public testing::TestWithParam<OrderRow> {};

// The finite rows that stay in range fit round(x / 200 + 1) + 65535 * round(y / 65 + 1). For (400,
// 130) both terms round to 3, which gives 3 + 196605 = 196608. A step in y thus outweighs ordinary
// steps in x. Results beyond 32 bits are held at the nearest limit instead of wrapping.
TEST_P(OrderKeyTest, FilesPositionsRowByRow)
{
    EXPECT_EQ(order_key(GetParam().x, GetParam().y), GetParam().key);
}

// Used with opposite signs for x and y. Such a pair has no meaningful sum, and the expected key is
// 0, as it is for a NaN.
constexpr double inf = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, OrderKeyTest, testing::Values(
    OrderRow{0, 0, 65536},
    OrderRow{100, 0, 65537},          // 1.5 rounds up to 2
    OrderRow{99, 0, 65536},           // 1.495 rounds to 1
    OrderRow{0, 65, 131071},
    OrderRow{0, 32.5, 131071},        // 1.5 rounds up to 2
    OrderRow{-100, 0, 65536},         // 0.5 rounds away from zero to 1
    OrderRow{-300, 0, 65534},         // -0.5 rounds away from zero to -1
    OrderRow{400, 130, 196608},       // 3 + 65535 * 3
    OrderRow{0, 2147483647.0, std::numeric_limits<std::int32_t>::max()},
    OrderRow{0, -2147483648.0, std::numeric_limits<std::int32_t>::min()},
    OrderRow{std::nan(""), 0, 0},
    OrderRow{inf, -inf, 0}));
// clang-format on

// --- reading records ---------------------------------------------------------------------------

TEST(NetList, ElementsBecomeBlocksOfTheRootLevel)
{
    RecordBuilder r;
    // The returned index serves twice below: as the owner of the pins and as the expected id of
    // the block.
    std::uint32_t const gate = r.cmd(ROOT, NetListNodeType::Regular, opcode::AND, 5, 100, 65);
    std::uint32_t const in_a = r.in(gate, 0, 1);
    std::uint32_t const in_b = r.in(gate, 1, 2, true);
    std::uint32_t const out = r.out(gate, 0, 3);
    std::uint32_t const inverter = r.gate(ROOT, opcode::XOR, 3, 0, 4);

    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 2u);
    Block const& b = kfd.blocks[0];
    EXPECT_EQ(b.opcode, opcode::AND);
    EXPECT_EQ(b.id, gate);
    EXPECT_EQ(b.tag, 5);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 65);
    // x = 100 gives 1.5, rounded to 2, and y = 65 gives exactly 2, so the key is 2 + 131070 =
    // 131072.
    EXPECT_EQ(b.order, 2 + 65535 * 2);
    EXPECT_EQ(b.group, BlockGroup::Main);
    EXPECT_EQ(b.comps, std::vector<std::uint32_t>{ROOT});
    ASSERT_EQ(b.inputs.size(), 2u);
    // The expected link names the pin's own record, not the record of the gate that owns it.
    EXPECT_EQ(b.inputs[0].debug_string(), net(1, false, 0, in_a).debug_string());
    EXPECT_EQ(b.inputs[1].debug_string(), net(2, true, 0, in_b).debug_string());
    EXPECT_EQ(b.outputs[0].debug_string(), net(3, false, 0, out).debug_string());
    EXPECT_EQ(kfd.blocks[1].id, inverter);
    EXPECT_EQ(kfd.path_ids, std::vector<std::uint32_t>{ROOT});
    // Reading fills in blocks only; the net table stays empty until Kfd::build_nets is called.
    EXPECT_TRUE(kfd.nets.empty());
}

TEST(NetList, RecordZeroIsNotReadAsANode)
{
    // The builder is left as created, so the read succeeds with the root composite alone and
    // record 0 yields neither a block nor an error.
    RecordBuilder r;
    Kfd const kfd = read(r);
    EXPECT_TRUE(kfd.blocks.empty());
}

TEST(NetList, CallersArrayIsNotKept)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    auto kfd = NetList::from_records(r.data(), r.size());
    // Index 2 is the gate, the first record after record 0 and the root. The change comes after
    // the read, so the block must still show AND.
    r[2].payload.cmd.cmd = opcode::OR;
    ASSERT_TRUE(kfd.ok());
    EXPECT_EQ(kfd->blocks[0].opcode, opcode::AND);
}

TEST(NetList, PinsArePlacedByPositionAndEqualPositionsKeepRecordOrder)
{
    RecordBuilder r;
    std::uint32_t const mux = r.element(ROOT, opcode::MUX8);
    // Positions arrive shuffled, and each pin's net is 10 plus its position. Input i must
    // therefore end up with net 10 + i, whatever the order of the records.
    for (std::uint32_t i : {7u, 3u, 0u, 1u, 2u, 4u, 6u, 5u})
        r.in(mux, i, static_cast<std::uint16_t>(10 + i));
    r.out(mux, 0, 30);
    std::uint32_t const divi = r.element(ROOT, opcode::DIVI);
    r.in(divi, 0, 1);
    r.in(divi, 1, 2);
    r.out(divi, 0, 40);
    r.out(divi, 0, 41); // same position: stays after the first

    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 2u);
    for (std::uint16_t i = 0; i < 8; ++i)
        EXPECT_EQ(kfd.blocks[0].inputs[i].net_id(), 10 + i);
    EXPECT_EQ(kfd.blocks[1].outputs[0].net_id(), 40);
    EXPECT_EQ(kfd.blocks[1].outputs[1].net_id(), 41);
}

TEST(NetList, CommandWithoutPinsKeepsTheTemplateLinks)
{
    RecordBuilder r;
    // PCNT has three inputs, two statics and one output in its template. Having no pins at all is
    // accepted, while giving only some of the outputs is refused, as the TooFewOutputPins case
    // shows.
    r.element(ROOT, opcode::PCNT);
    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    EXPECT_EQ(kfd.blocks[0].inputs.size(), 3u);
    EXPECT_EQ(kfd.blocks[0].statics.size(), 2u);
    EXPECT_EQ(kfd.blocks[0].outputs.size(), 1u);
    for (Link const& link : kfd.blocks[0].inputs)
        EXPECT_FALSE(link.is_bound());
}

TEST(NetList, PinKindsBecomeLinks)
{
    RecordBuilder r;
    // The number of the command and the value of its pin are both 0x1234 but travel separately:
    // one becomes the tag, the other the constant link.
    std::uint32_t const constant = r.cmd(ROOT, NetListNodeType::Constant, opcode::LET, 0x1234);
    r.const_pin(constant, 0, 0x1234);
    r.out(constant, 0, 8);
    std::uint32_t const reg = r.cmd(ROOT, NetListNodeType::InRegister, opcode::MOV, 0x300);
    // The last two arguments are the perm and bit flags, which reappear as the last two fields of
    // the expected ExtLink.
    std::uint32_t const addr = r.addr_pin(reg, false, 0, 0x300, true, true);
    r.out(reg, 0, 9);

    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 2u);
    EXPECT_EQ(kfd.blocks[0].inputs[0].debug_string(), Link(ConstLink{0x1234}).debug_string());
    EXPECT_EQ(kfd.blocks[0].tag, 0x1234);
    EXPECT_EQ(kfd.blocks[1].inputs[0].debug_string(),
              Link(ExtLink{addr, 0x300, std::nullopt, false, true, true}).debug_string());
    // The group follows from the node type InRegister, not from the opcode, which is a plain MOV.
    EXPECT_EQ(kfd.blocks[1].group, BlockGroup::ExtInputs);
}

struct GroupRow {
    NetListNodeType type;
    BlockGroup group;
};

void PrintTo(GroupRow const& row, std::ostream* os)
{
    *os << "node type " << static_cast<int>(row.type);
}

class NodeTypeGroupTest : public testing::TestWithParam<GroupRow> {};

TEST_P(NodeTypeGroupTest, NodeTypeSelectsTheGroup)
{
    RecordBuilder r;
    // No pins are added: a command without pins is valid, and the group depends on the node type
    // alone.
    r.cmd(ROOT, GetParam().type, opcode::MOV);
    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    EXPECT_EQ(kfd.blocks[0].group, GetParam().group);
}

// CycleMove has no row because such a command is attached to its DMOV instead of becoming a block
// of the level; DmovGetsACopyOfItsCycleMove covers it.
INSTANTIATE_TEST_SUITE_P(AllButCycleMove, NodeTypeGroupTest,
                         testing::Values(GroupRow{NetListNodeType::Regular, BlockGroup::Main},
                                         GroupRow{NetListNodeType::CompositeEn, BlockGroup::Main},
                                         GroupRow{NetListNodeType::CompositeIn, BlockGroup::CompInputs},
                                         GroupRow{NetListNodeType::Constant, BlockGroup::CompInputs},
                                         GroupRow{NetListNodeType::CompositeOut, BlockGroup::CompOutputs},
                                         GroupRow{NetListNodeType::InRegister, BlockGroup::ExtInputs},
                                         GroupRow{NetListNodeType::OutRegister, BlockGroup::ExtOutputs}));

TEST(NetList, CompositeEnableBecomesTheFirstInputOfTheComposite)
{
    RecordBuilder r;
    std::uint32_t const sub = r.composite(ROOT, 7, 400, 130);
    // This pin claims position 0 but ends up as input 1, because the enable link is put in front
    // of the composite's own inputs.
    r.in(sub, 0, 20);
    r.out(sub, 0, 21);
    // Net 15, inverted. The record sits inside the composite, yet its link shows up outside as an
    // input of the composite block and inside as jz_link.
    std::uint32_t const jz = r.enable(sub, 15, true);
    r.gate(sub, opcode::AND, 30, 31, 32);

    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    Block const& composite = kfd.blocks[0];
    // Asserted, because the checks below reach through composite.kfd.
    ASSERT_TRUE(composite.is_composite());
    EXPECT_EQ(composite.id, sub);
    EXPECT_EQ(composite.tag, 7);
    EXPECT_EQ(composite.order, 3 + 65535 * 3);
    ASSERT_EQ(composite.inputs.size(), 2u);
    EXPECT_EQ(composite.inputs[0], net(15, true));
    EXPECT_EQ(composite.inputs[1], net(20));
    EXPECT_EQ(composite.outputs[0], net(21));
    EXPECT_EQ(composite.kfd->jz_id, jz);
    EXPECT_EQ(composite.kfd->jz_link, net(15, true));
    ASSERT_EQ(composite.kfd->blocks.size(), 1u); // the JZ itself is not a block
    EXPECT_EQ(composite.kfd->blocks[0].opcode, opcode::AND);
}

TEST(NetList, CompositeWithoutEnablePinIsAlwaysEnabled)
{
    RecordBuilder r;
    std::uint32_t const sub = r.composite(ROOT, 7);
    // Net 0, inverted, is kept like any other enable link: it fills the first input and jz_link
    // instead of being dropped.
    r.enable(sub, 0, true);
    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    EXPECT_EQ(kfd.blocks[0].inputs[0], net(0, true));
    EXPECT_EQ(kfd.blocks[0].kfd->jz_link, net(0, true));
}

TEST(NetList, NestedLevelsCarryTheirPathInnermostFirst)
{
    RecordBuilder r;
    std::uint32_t const outer = r.composite(ROOT, 1);
    std::uint32_t const inner = r.composite(outer, 2);
    r.gate(inner, opcode::OR, 1, 2, 3);
    r.gate(outer, opcode::AND, 4, 5, 6);
    // Added last, yet expected as the first block of the root level, since commands precede
    // sub-composites whatever the order of their records.
    r.gate(ROOT, opcode::XOR, 7, 8, 9);

    Kfd const root = read(r);
    EXPECT_EQ(root.path_ids, std::vector<std::uint32_t>{ROOT});
    ASSERT_EQ(root.blocks.size(), 2u);
    EXPECT_EQ(root.blocks[0].opcode, opcode::XOR); // commands first, then sub-composites
    EXPECT_EQ(root.blocks[1].id, outer);
    // The comps of a block are the path of the level it lies in, so a composite does not list
    // itself: outer has only ROOT here, while the level inside it has the path {outer, ROOT}.
    EXPECT_EQ(root.blocks[1].comps, std::vector<std::uint32_t>{ROOT});

    Kfd const& middle = *root.blocks[1].kfd;
    EXPECT_EQ(middle.path_ids, (std::vector<std::uint32_t>{outer, ROOT}));
    ASSERT_EQ(middle.blocks.size(), 2u);
    EXPECT_EQ(middle.blocks[0].opcode, opcode::AND);
    EXPECT_EQ(middle.blocks[0].comps, (std::vector<std::uint32_t>{outer, ROOT}));
    EXPECT_EQ(middle.blocks[1].id, inner);
    EXPECT_EQ(middle.blocks[1].comps, (std::vector<std::uint32_t>{outer, ROOT}));

    Kfd const& deepest = *middle.blocks[1].kfd;
    EXPECT_EQ(deepest.path_ids, (std::vector<std::uint32_t>{inner, outer, ROOT}));
    ASSERT_EQ(deepest.blocks.size(), 1u);
    EXPECT_EQ(deepest.blocks[0].comps, (std::vector<std::uint32_t>{inner, outer, ROOT}));
}

TEST(NetList, ParentsMetAfterTheirChildrenAreBuiltOnTheWay)
{
    // A command of the inner composite comes before either composite's own record.
    RecordBuilder r;
    // Owner 0 only holds the place until the index of inner is known. It has to be patched before
    // the read, since a node owned by record 0 is refused.
    std::uint32_t const gate = r.gate(0, opcode::AND, 1, 2, 3); // owner patched below
    std::uint32_t const outer = r.composite(ROOT, 1);
    std::uint32_t const inner = r.composite(outer, 2);
    r[gate].owner = static_cast<std::int32_t>(inner);
    Kfd const root = read(r);
    // Only outer belongs to the root level. The gate must be found two levels down even though its
    // record precedes those of both composites.
    ASSERT_EQ(root.blocks.size(), 1u);
    ASSERT_EQ(root.blocks[0].kfd->blocks.size(), 1u);
    Block const& inner_block = root.blocks[0].kfd->blocks[0];
    EXPECT_EQ(inner_block.id, inner);
    ASSERT_EQ(inner_block.kfd->blocks.size(), 1u);
    EXPECT_EQ(inner_block.kfd->blocks[0].id, gate);
}

TEST(NetList, UnreachableCompositeIsLeftOut)
{
    RecordBuilder r;
    std::uint32_t const island = r.composite(0, 3); // owner patched to itself: a second root
    r[island].owner = static_cast<std::int32_t>(island);
    // Everything under the second root is cut off from the level that is returned. The array is
    // still accepted, and the OR gate is the only block.
    std::uint32_t const stray = r.composite(island, 4);
    r.gate(stray, opcode::AND, 1, 2, 3);
    r.gate(ROOT, opcode::OR, 4, 5, 6);
    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    EXPECT_EQ(kfd.blocks[0].opcode, opcode::OR);
}

TEST(NetList, DmovGetsACopyOfItsCycleMove)
{
    RecordBuilder r;
    std::uint32_t const dmov = r.element(ROOT, opcode::DMOV, 12);
    r.in(dmov, 0, 1);
    r.out(dmov, 0, 2);
    // Carries the same opcode and number, 12, as the DMOV it belongs to. It adds no block of its
    // own, which is why the level has one block and not two.
    std::uint32_t const move = r.cmd(ROOT, NetListNodeType::CycleMove, opcode::DMOV, 12);
    r.in(move, 0, 1);
    r.out(move, 0, 2);

    Kfd const kfd = read(r);
    ASSERT_EQ(kfd.blocks.size(), 1u);
    Block const& b = kfd.blocks[0];
    EXPECT_EQ(b.id, dmov);
    ASSERT_TRUE(b.cycle_move.has_value());
    EXPECT_EQ(b.cycle_move->id, move);
    EXPECT_EQ(b.cycle_move->group, BlockGroup::DMovesPairs);
    EXPECT_EQ(b.cycle_move->tag, 12);
    EXPECT_EQ(b.cycle_move->inputs[0], net(1));
}

// --- malformed record arrays -------------------------------------------------------------------

struct BrokenRow {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Receives a fresh builder, whose array reads without error as it stands, so the refusal comes
    // from what this function does.
    std::function<void(RecordBuilder&)> damage;
    Error error;
};

void PrintTo(BrokenRow const& row, std::ostream* os)
{
    *os << row.name;
}

class NetListErrorTest : public testing::TestWithParam<BrokenRow> {};

// Checks the kind of error as well as the failure: an opcode outside the table gives Parsing, the
// other rows give Unknown.
TEST_P(NetListErrorTest, IsRefused)
{
    RecordBuilder r;
    GetParam().damage(r);
    auto kfd = NetList::from_records(r.data(), r.size());
    ASSERT_FALSE(kfd.ok());
    EXPECT_EQ(kfd.error(), GetParam().error);
}

// Builds a chain of composites, each owned by the one before. The root counts as a level too, so
// MAX_NESTING - 1 composites below it still read, and one more is refused.
void nest(RecordBuilder& r, std::size_t depth)
{
    std::uint32_t owner = ROOT;
    for (std::size_t i = 0; i < depth; ++i)
        owner = r.composite(owner, 1);
}

// clang-format off
std::vector<BrokenRow> const brokenArrays{
    {"NodeOwnedByRecordZero", [](RecordBuilder& r) { r.gate(0, opcode::AND, 1, 2, 3); }, Error::Unknown},
    {"PinOwnedByAPin", [](RecordBuilder& r) {
        std::uint32_t const g = r.gate(ROOT, opcode::AND, 1, 2, 3);
        // The builder appends a gate's pins right after the gate, so g + 1 is a pin, and a pin may
        // not own another.
        r.in(g + 1, 0, 4); }, Error::Unknown},
    {"PinOwnedByNoRecord", [](RecordBuilder& r) { r.in(99, 0, 4); }, Error::Unknown},
    {"PinOwnedByNegativeIndex", [](RecordBuilder& r) { r.in(0xFFFFFFFFu, 0, 4); }, Error::Unknown},
    {"PinOwnedByNoInstance", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(ROOT, opcode::NOT);
        // Instance 0 is no kind of node, so the pin added next has an owner that exists but can
        // hold no pins.
        r[g].instance = 0;
        r.in(g, 0, 4); }, Error::Unknown},
    {"SecondEnableInOneComposite", [](RecordBuilder& r) {
        std::uint32_t const sub = r.composite(ROOT, 2);
        r.enable(sub, 0, true);
        // The second enable is refused even though the first is only net 0, inverted.
        r.enable(sub, 5, false); }, Error::Unknown},
    {"SecondCycleMoveWithTheSameKey", [](RecordBuilder& r) {
        r.cmd(ROOT, NetListNodeType::CycleMove, opcode::DMOV, 3);
        // Two moves with opcode DMOV and number 3 would leave it open which of them a DMOV with
        // that number gets.
        r.cmd(ROOT, NetListNodeType::CycleMove, opcode::DMOV, 3); }, Error::Unknown},
    {"DmovWithoutCycleMove", [](RecordBuilder& r) { r.element(ROOT, opcode::DMOV, 3); }, Error::Unknown},
    {"RootOwnedByRecordZero", [](RecordBuilder& r) { r[ROOT].owner = 0; }, Error::Unknown},
    {"NoComposite", [](RecordBuilder& r) {
        // The root is the only composite in a fresh builder, so turning it into a pin leaves none.
        r[ROOT].instance = static_cast<std::int32_t>(NetListInstance::Pin);
        r[ROOT].owner = 0; }, Error::Unknown},
    {"CompositesOwningEachOther", [](RecordBuilder& r) {
        std::uint32_t const other = r.composite(ROOT, 1);
        // The root no longer owns itself. The two composites form a ring, and no record is left to
        // act as root.
        r[ROOT].owner = static_cast<std::int32_t>(other); }, Error::Unknown},
    {"OpcodeAbove54", [](RecordBuilder& r) { r.element(ROOT, 55); }, Error::Parsing},
    {"TooManyInputPins", [](RecordBuilder& r) {
        std::uint32_t const g = r.gate(ROOT, opcode::AND, 1, 2, 3);
        // The gate already has inputs 0 and 1, which is all that AND takes.
        r.in(g, 2, 4); }, Error::Unknown},
    {"TooFewOutputPins", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(ROOT, opcode::DIVI);
        // DIVI has two outputs, and only one gets a pin.
        r.out(g, 0, 4); }, Error::Unknown},
    {"InvertedConstant", [](RecordBuilder& r) {
        std::uint32_t const c = r.cmd(ROOT, NetListNodeType::Constant, opcode::LET, 1);
        // The last argument marks the pin as inverted, which a constant may not be.
        r.const_pin(c, 0, 1, true); }, Error::Unknown},
    {"UnknownPinType", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(ROOT, opcode::NOT);
        // The pin is added in good order first and damaged through its returned index; 3 is one
        // past Addr.
        r[r.in(g, 0, 1)].payload.pin.pin_type = 3; }, Error::Unknown},
    {"UnknownNodeType", [](RecordBuilder& r) { r.cmd(ROOT, static_cast<NetListNodeType>(8), opcode::MOV); },
        Error::Unknown},
    {"CommandOwnedByACommand", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(ROOT, opcode::NOT);
        // A command may own pins but not another command.
        r.element(g, opcode::NOT); }, Error::Unknown},
    {"CommandOwningItself", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(0, opcode::NOT);
        // Owning itself makes a root of a composite only; a command doing so is an error.
        r[g].owner = static_cast<std::int32_t>(g); }, Error::Unknown},
    {"CompositeOwnedByACommand", [](RecordBuilder& r) {
        std::uint32_t const g = r.element(ROOT, opcode::NOT);
        r.composite(g, 1); }, Error::Unknown},
    {"CycleOfComposites", [](RecordBuilder& r) {
        std::uint32_t const a = r.composite(ROOT, 1);
        std::uint32_t const b = r.composite(a, 2);
        // The two composites now own each other while ROOT stays a proper root. A tree under a
        // second root is merely left out, but a ring like this is refused.
        r[a].owner = static_cast<std::int32_t>(b);
        r.gate(a, opcode::AND, 1, 2, 3); }, Error::Unknown},
    {"NestingTooDeep", [](RecordBuilder& r) { nest(r, netlist::MAX_NESTING); }, Error::Unknown},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, NetListErrorTest, testing::ValuesIn(brokenArrays),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(NetList, NestingUpToTheLimitIsRead)
{
    RecordBuilder r;
    nest(r, netlist::MAX_NESTING - 1);
    auto kfd = NetList::from_records(r.data(), r.size());
    ASSERT_TRUE(kfd.ok());
    // The root level shows only the outermost composite; the rest of the chain lies inside it.
    EXPECT_EQ(kfd->blocks.size(), 1u);
}

TEST(NetList, MissingArrayIsRefused)
{
    // A null array is refused with a count of 0 as well, so it does not pass for an empty list.
    for (std::size_t count : {0u, 3u}) {
        auto kfd = NetList::from_records(nullptr, count);
        ASSERT_FALSE(kfd.ok());
        EXPECT_EQ(kfd.error(), Error::Unknown);
    }
}

// --- text forms --------------------------------------------------------------------------------

TEST(NetListText, Records)
{
    RecordBuilder r;
    // This record gets index 2, which the text of its pin shows as parentIndex, while its own
    // parent is the root at 1.
    std::uint32_t const gate = r.cmd(ROOT, NetListNodeType::Regular, opcode::AND, 5, 10, -20);
    std::uint32_t const pin = r.in(gate, 1, 7, true);
    std::uint32_t const reg = r.addr_pin(gate, true, 0, 0x300, true, false);
    std::uint32_t const literal = r.const_pin(gate, 0, 9);
    std::uint32_t const sub = r.composite(ROOT, 3, 1, 2);

    EXPECT_EQ(
        netlist::record_text(r[gate]),
        "parentIndex: 1, type: Cmd, payload: Cmd: AND(NetListCmd { cmd_type: Regular, idNumber: 5, cmd: 3, "
        "x: 10, y: -20 })");
    EXPECT_EQ(
        netlist::record_text(r[pin]),
        "parentIndex: 2, type: Pin, payload: Pin: isOutput: 0, inOrOutIndex: 1, is_inverted: 1, payload: "
        "Net: 7");
    // pin_text gives the part that record_text puts after "Pin: ". The register address is printed
    // in decimal, so 0x300 appears as 768.
    EXPECT_EQ(netlist::pin_text(r[reg].payload.pin),
              "isOutput: 1, inOrOutIndex: 0, is_inverted: 0, payload: Addr: NetListPinAddress { value: 768, "
              "perm: true, bit: false }");
    EXPECT_EQ(netlist::pin_text(r[literal].payload.pin),
              "isOutput: 0, inOrOutIndex: 0, is_inverted: 0, payload: Const: 9");
    EXPECT_EQ(
        netlist::record_text(r[sub]),
        "parentIndex: 1, type: Composite, payload: Composite: NetListComposite { idNumber: 3, x: 1, y: 2 }");
    // Only the instance changes and the composite's fields stay in place, but the text must follow
    // the instance and leave them out.
    r[sub].instance = 0;
    EXPECT_EQ(netlist::record_text(r[sub]), "parentIndex: 1, type: NoInstance, payload: NoInstance");
}

} // namespace
