#include "../lib/src/record_builder.h"
#include "kfd_fixtures.h"
#include "kfd_golden.h"
#include "load_helper.h"

#include <gtest/gtest.h>

using namespace kxapi;
using namespace kxapi::test;
using Type = NetListNodeType;

namespace {

constexpr std::uint32_t ROOT = RecordBuilder::ROOT;

void expect_built_records(Loaded const& loaded, RecordBuilder const& expected)
{
    ASSERT_TRUE(loaded.ok) << loaded.log;
    test::expect_records(loaded.records, expected.data(), expected.size());
}

// Every kind of message once: the pins of wires that no wire message declares are on net 0.
TEST(NetlistBuilder, EveryMessageKind)
{
    Loaded const loaded = load_file(kfd_file(golden::every_message_body));
    RecordBuilder r;
    r.composite(ROOT, 0x7FFF, 260, 390); // 2
    r.in(2, 0, 0);
    r.out(2, 0, 0, true);
    auto const gate = r.cmd(ROOT, Type::Regular, opcode::AND, 0x0102, 130, -13);
    r.in(gate, 0, 1);       // wire 7, joined with the vertical wire 8: net 1
    r.in(gate, 1, 0, true); // wire 0x8000, never declared
    r.out(gate, 0, 0);      // wire 9, never declared
    auto const root_enable = r.cmd(ROOT, Type::CompositeEn, opcode::JZ);
    r.in(root_enable, 0, 0, true);
    auto const enable = r.cmd(2, Type::CompositeEn, opcode::JZ);
    r.in(enable, 0, 0, true); // the composite's own inverted enable on the undeclared wire 4
    auto const input = r.cmd(2, Type::CompositeIn, opcode::MOV, 0, 13, 26);
    r.in(input, 0, 0);
    r.out(input, 0, 0);
    auto const output = r.cmd(2, Type::CompositeOut, opcode::NOT, 0, 0, 0);
    r.out(output, 0, 0);
    r.in(output, 0, 0);
    auto const constant = r.cmd(ROOT, Type::Constant, opcode::LET, 0x8000, 0, 13);
    r.const_pin(constant, 0, 0x8000);
    r.out(constant, 0, 0);
    auto const reg = r.cmd(ROOT, Type::InRegister, opcode::MOV, 0xFFFF, -1, 0);
    r.addr_pin(reg, false, 0, 0xFFFF, true, false);
    r.out(reg, 0, 1);
    expect_built_records(loaded, r);
    EXPECT_EQ(loaded.target, 17);
}

TEST(NetlistBuilder, SmallestDiagramIsTheProgramHeadTheRootAndItsEnable)
{
    Loaded const loaded = load_file(golden::smallest_file);
    RecordBuilder r;
    r.in(r.cmd(ROOT, Type::CompositeEn, opcode::JZ), 0, 0, true);
    expect_built_records(loaded, r);
    // The root composite owns itself and has no parent; MAIN's parent is the root.
    EXPECT_EQ(loaded.records[1].parent, NO_PARENT);
    EXPECT_EQ(loaded.records[0].parent, 1u);
}

// Equal labels join nets only within one composite; a net read but never written gets one driver
// from net 0 in the composite that reads it.
TEST(NetlistBuilder, LabelsJoinWithinOneComposite)
{
    Loaded const loaded = load_file(kfd_file(labels_fixture_body()));
    RecordBuilder r;
    r.composite(ROOT, 9); // 2
    auto const n1 = r.cmd(ROOT, Type::Regular, opcode::NOT, 1);
    r.in(n1, 0, 1);
    r.out(n1, 0, 2);
    auto const n2 = r.cmd(ROOT, Type::Regular, opcode::NOT, 2);
    r.in(n2, 0, 1);
    r.out(n2, 0, 0);
    auto const n3 = r.cmd(2, Type::Regular, opcode::NOT, 3);
    r.in(n3, 0, 3);
    r.out(n3, 0, 0);
    r.in(r.cmd(ROOT, Type::CompositeEn, opcode::JZ), 0, 0, true);
    r.in(r.cmd(2, Type::CompositeEn, opcode::JZ), 0, 0, true);
    auto const d1 = r.cmd(ROOT, Type::Regular, opcode::MOV);
    r.in(d1, 0, 0);
    r.out(d1, 0, 1);
    auto const d3 = r.cmd(2, Type::Regular, opcode::MOV);
    r.in(d3, 0, 0);
    r.out(d3, 0, 3);
    expect_built_records(loaded, r);
}

// At the top level one record per address stands for all its registers, preferring a connected
// one, and equal addresses join their nets; inside a composite every register stays.
TEST(NetlistBuilder, RegistersJoinOnlyAtTheTopLevel)
{
    Loaded const loaded = load_file(kfd_file(registers_fixture_body()));
    RecordBuilder r;
    r.composite(ROOT, 5); // 2
    r.in(r.cmd(ROOT, Type::CompositeEn, opcode::JZ), 0, 0, true);
    r.in(r.cmd(2, Type::CompositeEn, opcode::JZ), 0, 0, true);
    auto const in_register = [&r](std::uint32_t owner, std::uint16_t address, std::uint16_t net, bool perm,
                                  bool bit) {
        auto const cmd = r.cmd(owner, Type::InRegister, opcode::MOV, address);
        r.addr_pin(cmd, false, 0, address, perm, bit);
        r.out(cmd, 0, net);
    };
    // Nets in the order of the wire messages: 1 and 2 (joined), 5, 6, then 3 and 4 inside.
    in_register(ROOT, 100, 1, true, true);
    in_register(ROOT, 300, 0, false, false);
    in_register(ROOT, 400, 2, true, false);
    in_register(2, 100, 4, false, false);
    in_register(2, 100, 5, false, false);
    auto const out_register = r.cmd(ROOT, Type::OutRegister, opcode::MOV, 100);
    r.addr_pin(out_register, true, 0, 100, false, false);
    r.in(out_register, 0, 3);
    auto const driver = r.cmd(ROOT, Type::Regular, opcode::MOV);
    r.in(driver, 0, 0);
    r.out(driver, 0, 3);
    expect_built_records(loaded, r);
}

TEST(NetlistBuilder, CompositesWithAndWithoutEnable)
{
    Loaded const loaded = load_file(kfd_file(composites_fixture_body()));
    RecordBuilder r;
    r.composite(ROOT, 10, 26, 39); // 2
    r.composite(ROOT, 11);         // 3
    r.in(2, 0, 2);
    r.in(2, 1, 3, true);
    r.out(2, 0, 4);
    r.out(2, 1, 5, true);
    auto const inside = r.cmd(2, Type::Regular, opcode::NOT, 20);
    r.in(inside, 0, 6); // the second internal input "a" shares the first one's net
    r.out(inside, 0, 7);
    r.in(r.cmd(ROOT, Type::CompositeEn, opcode::JZ), 0, 0, true);
    r.in(r.cmd(2, Type::CompositeEn, opcode::JZ), 0, 1, false);
    r.in(r.cmd(3, Type::CompositeEn, opcode::JZ), 0, 0, true);
    auto const a = r.cmd(2, Type::CompositeIn, opcode::MOV, 0, 13, 26);
    r.in(a, 0, 2);
    r.out(a, 0, 6);
    auto const b = r.cmd(2, Type::CompositeIn, opcode::NOT, 1, 0, 0); // its internal input is unconnected
    r.in(b, 0, 3);
    r.out(b, 0, 0);
    auto const q = r.cmd(2, Type::CompositeOut, opcode::MOV, 0, 52, 65);
    r.out(q, 0, 4);
    r.in(q, 0, 7);
    auto const rr = r.cmd(2, Type::CompositeOut, opcode::NOT, 1, 0, 0); // no internal output "r"
    r.out(rr, 0, 5);
    r.in(rr, 0, 0);
    // Nets read outside the composite that nothing drives, in the order first read.
    for (std::uint16_t net : {2, 3, 1}) {
        auto const driver = r.cmd(ROOT, Type::Regular, opcode::MOV);
        r.in(driver, 0, 0);
        r.out(driver, 0, net);
    }
    expect_built_records(loaded, r);
}

TEST(NetlistBuilder, DmovStandsTwiceWithTheSamePins)
{
    Loaded const loaded = load_file(kfd_file(dmov_fixture_body()));
    RecordBuilder r;
    for (Type type : {Type::Regular, Type::CycleMove}) {
        auto const cmd = r.cmd(ROOT, type, opcode::DMOV, 3, 100, 200);
        r.in(cmd, 0, 1, true);
        r.out(cmd, 0, 2);
    }
    r.in(r.cmd(ROOT, Type::CompositeEn, opcode::JZ), 0, 0, true);
    auto const driver = r.cmd(ROOT, Type::Regular, opcode::MOV);
    r.in(driver, 0, 0);
    r.out(driver, 0, 1);
    expect_built_records(loaded, r);
}

// A net read in two composites (joined by a wire link across them) gets its driver in the
// composite of the last reader.
struct LastReaderRow {
    char const* name;
    bool inside_first;
    std::uint32_t driver_owner;
};

class UndrivenNetTest : public testing::TestWithParam<LastReaderRow> {};

TEST_P(UndrivenNetTest, DriverBelongsToTheLastReader)
{
    KfdBody b = diagram_body();
    b.scene(composite_scene(1, 2, 4));
    ElementRecord const top = element(1, opcode::NOT, 1, {1}, {0});
    ElementRecord const inner = element(2, opcode::NOT, 2, {2}, {0});
    b.element(GetParam().inside_first ? inner : top);
    b.element(GetParam().inside_first ? top : inner);
    b.hor_wire(wire(1, 1));
    b.hor_wire(wire(2, 2));
    b.ver_wire(wire(2, 3));
    b.wire_link(1, 3);
    b.wire_link(2, 3);
    Loaded const loaded = load_file(kfd_file(b.end().bytes()));
    ASSERT_TRUE(loaded.ok) << loaded.log;
    std::vector<kxapi_net_record> const& records = loaded.records;
    ASSERT_EQ(records.size(), 16u);
    kxapi_net_record const& driver = records[13];
    EXPECT_EQ(driver.payload.cmd.cmd, opcode::MOV);
    EXPECT_EQ(static_cast<std::uint32_t>(driver.owner), GetParam().driver_owner);
    EXPECT_EQ(records[15].payload.pin.value.net, 1);
    EXPECT_EQ(records[4].payload.pin.value.net, 1);
    EXPECT_EQ(records[7].payload.pin.value.net, 1);
}

INSTANTIATE_TEST_SUITE_P(Order, UndrivenNetTest,
                         testing::Values(LastReaderRow{"inside_read_last", false, 2},
                                         LastReaderRow{"top_level_read_last", true, ROOT}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(NetlistBuilder, NetReadOnlyByTheRootsOwnNodesGetsNoDriver)
{
    // The root composite with an enable pin and an input, both on a wire nothing drives.
    KfdBody b;
    b.header(17);
    SceneRecord root;
    root.scene = 1;
    root.enable = PinRef{1, false};
    root.inputs = {named_pin(1, "x")};
    b.scene(root);
    b.hor_wire(wire(1, 1));
    Loaded const loaded = load_file(kfd_file(b.end().bytes()));
    ASSERT_TRUE(loaded.ok) << loaded.log;
    for (kxapi_net_record const& record : loaded.records)
        EXPECT_FALSE(record.instance == static_cast<std::int32_t>(NetListInstance::Cmd) &&
                     record.payload.cmd.cmd == opcode::MOV &&
                     record.payload.cmd.cmd_type == static_cast<std::int32_t>(Type::Regular));
    // MAIN, the root, its outer input pin, its enable with its pin, its input node with two pins.
    EXPECT_EQ(loaded.records.size(), 8u);
}

} // namespace
