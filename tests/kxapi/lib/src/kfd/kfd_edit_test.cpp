/*
 * Checks that the block list of a Kfd level and its net table stay in step through edits. A link
 * is recorded twice, as the net named by a block's pin and as the pin listed under that net, so
 * many tests look at both sides. The fixture supplies three blocks with a table already built;
 * tests then unbind, remove, merge or move, or rearrange the blocks and have build_nets or
 * follow_moves update the table. The remaining tests build their own levels to check values,
 * scopes and the text form.
 */
#include "kxapi/lib/src/kfd/kfd.h"

#include "../level_fixture.h"
#include "../links.h"
#include "../net_checks.h"
#include "../printers.h"

#include <gtest/gtest.h>

using namespace kxapi;
using kxapi::test::level_of;
using kxapi::test::net;
using kxapi::test::pins;
using kxapi::test::RecordBuilder;
using kxapi::test::ROOT;

namespace {

// 0: AND(N1, N2) -> N3; 1: NOT(N3) -> N4; 2: OR(N3, !N4) -> N5.
class KfdEditTest : public testing::Test {
protected:
    // Net 3 gets two readers and net 4 a single, inverted one, so tests can tell losing one of
    // several readers from losing the last, and can see whether an edit keeps a pin's inversion.
    // Nets 1 and 2 are read but not driven; net 5 is driven but not read.
    void SetUp() override
    {
        RecordBuilder r;
        r.gate(ROOT, opcode::AND, 1, 2, 3);
        std::uint32_t const inverter = r.element(ROOT, opcode::NOT);
        r.in(inverter, 0, 3);
        r.out(inverter, 0, 4);
        std::uint32_t const gate = r.element(ROOT, opcode::OR);
        r.in(gate, 0, 3);
        r.in(gate, 1, 4, true);
        r.out(gate, 0, 5);
        kfd = level_of(r);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may index
        // blocks 0 to 2 without checking the size again.
        ASSERT_EQ(kfd.blocks.size(), 3u);
    }

    Kfd kfd;
};

TEST_F(KfdEditTest, BuildNetsRecordsDriversAndReaders)
{
    // One end is enough for an entry: nets 1 and 2 have just a reader, net 5 just a driver, and
    // with 3 and 4 that makes five.
    ASSERT_EQ(kfd.nets.size(), 5u);
    EXPECT_TRUE(kfd.nets.at(1).src.is_null());
    EXPECT_EQ(kfd.nets.at(1).dst, pins({{0, 0}}));
    EXPECT_EQ(kfd.nets.at(3).src, (PinBinding{0, 0}));
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{1, 0}, {2, 0}}));
    EXPECT_EQ(kfd.nets.at(4).dst, pins({{2, 1}}));
    EXPECT_EQ(kfd.nets.at(5).src, (PinBinding{2, 0}));
    EXPECT_TRUE(kfd.nets.at(5).dst.empty());
}

TEST_F(KfdEditTest, BuildNetsDropsDeletedBlocksAndRenumbersPositions)
{
    // Marking the group Null leaves the block in the list until build_nets takes it out. The OR
    // then moves from position 2 to 1, so reader {2, 0} of net 3 becomes {1, 0}. Net 4 survives
    // without a driver because the OR still reads it.
    kfd.blocks[1].group = BlockGroup::Null;
    ASSERT_TRUE(kfd.build_nets().ok());
    ASSERT_EQ(kfd.blocks.size(), 2u);
    EXPECT_EQ(kfd.blocks[1].opcode, opcode::OR);
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{1, 0}}));
    EXPECT_TRUE(kfd.nets.at(4).src.is_null());
}

TEST_F(KfdEditTest, BuildNetsRefusesTwoDriversOfOneNet)
{
    // Block 1 already drives net 4, and a net entry holds a single src, so the clash must be
    // reported instead of one driver silently replacing the other.
    kfd.blocks[2].outputs[0] = net(4);
    Status const built = kfd.build_nets();
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error(), Error::Unknown);
}

// Shares the value of the null position, which marks a block that had no place in the old list.
constexpr std::size_t NEW_BLOCK = PinBinding::NULL_BLOCK;

struct ArrangementCase {
    char const* name;
    // Entry i is the old position of the block now standing at i: {0, 2} keeps blocks 0 and 2 and
    // moves the latter to position 1.
    std::vector<std::size_t> from; // NEW_BLOCK: the block NOT(N5) -> N6
};

// KfdEditTest already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FollowingMoves : public KfdEditTest, public testing::WithParamInterface<ArrangementCase> {
protected:
    // Collects into a separate vector because the caller assigns the result back to the very list
    // that blocks refers to.
    static std::vector<Block> arranged(std::vector<Block> const& blocks, std::vector<std::size_t> const& from)
    {
        Block added = *Block::from_opcode(opcode::NOT);
        added.inputs[0] = net(5);
        added.outputs[0] = net(6);
        std::vector<Block> result;
        for (std::size_t b : from)
            result.push_back(b == NEW_BLOCK ? added : blocks[b]);
        return result;
    }
};

// The table that follows the moves equals the one built anew: positions renamed, pins of blocks
// left out gone, pins of the new block added, readers in block order, no value kept.
TEST_P(FollowingMoves, GivesTheNetsThatARebuildGives)
{
    // Net 3 gets a value first; if no net had one, the test could not show that values are
    // dropped.
    ASSERT_TRUE(kfd.set_output_value(0, 0, 1).ok());
    // The blocks are rearranged before follow_moves runs, while the table still holds old
    // positions; the from list is what links the two.
    kfd.blocks = arranged(kfd.blocks, GetParam().from);
    ASSERT_TRUE(kfd.follow_moves(GetParam().from).ok());
    EXPECT_TRUE(test::nets_as_built(kfd));
}

// Reversed also tests the reader order: net 3 is read by old blocks 1 and 2, which now stand at 1
// and 0, so its list must become {0, 0}, {1, 0} and not keep the old sequence.
INSTANTIATE_TEST_SUITE_P(Arrangements, FollowingMoves,
                         testing::Values(ArrangementCase{"Unchanged", {0, 1, 2}},
                                         ArrangementCase{"Reversed", {2, 1, 0}},
                                         ArrangementCase{"DriverLeftOut", {0, 2}},
                                         ArrangementCase{"LastReaderLeftOut", {0, 1}},
                                         ArrangementCase{"NewBlockInFront", {NEW_BLOCK, 0, 1, 2}},
                                         ArrangementCase{"NewBlockInPlaceOfOne", {0, NEW_BLOCK, 2}},
                                         ArrangementCase{"AllLeftOut", {}}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(KfdEditTest, FollowingMovesKeepsTheReadersOfANetThatLostItsDriver)
{
    // Leaves out the NOT that drove net 4. The OR goes from position 2 to 1, so its entry {2, 1}
    // under net 4 turns into {1, 1}, and net 5 is now driven from {1, 0}.
    kfd.blocks = {kfd.blocks[0], kfd.blocks[2]};
    ASSERT_TRUE(kfd.follow_moves({0, 2}).ok());
    ASSERT_EQ(kfd.nets.size(), 5u);
    EXPECT_TRUE(kfd.nets.at(4).src.is_null());
    EXPECT_EQ(kfd.nets.at(4).dst, pins({{1, 1}}));
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{1, 0}}));
    EXPECT_EQ(kfd.nets.at(5).src, (PinBinding{1, 0}));
}

TEST_F(KfdEditTest, FollowingMovesDropsTheEntriesOfDisconnectedReaders)
{
    // Unbinding leaves null entries in the reader lists of nets 1 and 3. An arrangement that moves
    // nothing must still clear them, and net 1, left with neither driver nor reader, must go
    // altogether.
    ASSERT_TRUE(kfd.unbind_input(0, 0).ok());
    ASSERT_TRUE(kfd.unbind_input(1, 0).ok());
    ASSERT_TRUE(kfd.follow_moves({0, 1, 2}).ok());
    EXPECT_EQ(kfd.nets.count(1), 0u);
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{2, 0}}));
    EXPECT_TRUE(test::nets_as_built(kfd));
}

TEST_F(KfdEditTest, FollowingMovesRefusesANewSecondDriver)
{
    Block second = *Block::from_opcode(opcode::NOT);
    second.inputs[0] = net(5);
    second.outputs[0] = net(4);
    kfd.blocks.push_back(second);
    // Position 3 is new and drives net 4 as block 1 does, so the check for a second driver has to
    // cover added blocks as well as moved ones.
    Status const followed = kfd.follow_moves({0, 1, 2, NEW_BLOCK});
    ASSERT_FALSE(followed.ok());
    EXPECT_EQ(followed.error(), Error::Unknown);
}

TEST_F(KfdEditTest, UnbindingTheOnlyReaderAlsoDisconnectsTheDriver)
{
    // Pin 1 of the OR is the sole reader of net 4. Once it goes, the net is erased, and the NOT's
    // output must be cut too or it would name a net that the table lacks.
    ASSERT_TRUE(kfd.unbind_input(2, 1).ok());
    EXPECT_EQ(kfd.blocks[2].inputs[1], net(0, true)); // keeps the inversion: reads 1
    EXPECT_EQ(kfd.nets.count(4), 0u);
    EXPECT_FALSE(kfd.blocks[1].outputs[0].is_bound());
}

TEST_F(KfdEditTest, UnbindingOneOfTwoReadersKeepsNetAndDriver)
{
    ASSERT_TRUE(kfd.unbind_input(1, 0).ok());
    EXPECT_FALSE(kfd.blocks[1].inputs[0].is_bound());
    ASSERT_EQ(kfd.nets.count(3), 1u);
    // The lost reader's slot stays as a null entry, so code walking dst between an unbind and the
    // next table update must expect null pins.
    EXPECT_EQ(kfd.nets.at(3).dst, (std::vector<PinBinding>{PinBinding::null(), PinBinding{2, 0}}));
    EXPECT_EQ(kfd.blocks[0].outputs[0], net(3));
}

TEST_F(KfdEditTest, UnbindingAnUndrivenReaderKeepsTheNet)
{
    // Unlike net 4 above, net 1 has no driver, and here the entry outlives its last reader with a
    // lone null pin in dst.
    ASSERT_TRUE(kfd.unbind_input(0, 0).ok());
    ASSERT_EQ(kfd.nets.count(1), 1u);
    EXPECT_EQ(kfd.nets.at(1).dst, std::vector<PinBinding>{PinBinding::null()});
}

TEST_F(KfdEditTest, UnbindingAnOutputDisconnectsItsReaders)
{
    // The cascade also runs from driver to readers: without its driver net 3 is erased, and both
    // pins that read it are disconnected.
    ASSERT_TRUE(kfd.unbind_output(0, 0).ok());
    EXPECT_FALSE(kfd.blocks[0].outputs[0].is_bound());
    EXPECT_FALSE(kfd.blocks[1].inputs[0].is_bound());
    EXPECT_FALSE(kfd.blocks[2].inputs[0].is_bound());
    EXPECT_EQ(kfd.nets.count(3), 0u);
}

TEST_F(KfdEditTest, RemovingABlockDisconnectsEveryPin)
{
    // The block becomes null in place and the list does not shrink, so the OR can still be
    // addressed as block 2. Its input loses net 4 because the removed NOT drove it.
    ASSERT_TRUE(kfd.remove_block(1).ok());
    EXPECT_TRUE(kfd.blocks[1].is_null());
    EXPECT_EQ(kfd.nets.at(3).dst, (std::vector<PinBinding>{PinBinding::null(), PinBinding{2, 0}}));
    EXPECT_EQ(kfd.nets.count(4), 0u);
    EXPECT_EQ(kfd.blocks[2].inputs[1], net(0, true));
}

TEST_F(KfdEditTest, MergingANetIntoItselfChangesNothing)
{
    std::string const before = kfd.to_string();
    // A merge cuts the driver of the net that is given up. With both ids equal that would be the
    // OR's own output, so this case needs its own way out.
    ASSERT_TRUE(kfd.merge_nets(5, 5).ok());
    EXPECT_EQ(kfd.to_string(), before);
}

TEST_F(KfdEditTest, MergingNetsMovesTheReadersAndDisconnectsTheDriver)
{
    // The first net survives and the second is dissolved. The moved reader keeps its inversion, so
    // the OR now reads net 3 plain on pin 0 and inverted on pin 1, with one entry for each pin.
    ASSERT_TRUE(kfd.merge_nets(3, 4).ok());
    EXPECT_EQ(kfd.blocks[2].inputs[1], net(3, true));
    EXPECT_FALSE(kfd.blocks[1].outputs[0].is_bound());
    EXPECT_EQ(kfd.nets.count(4), 0u);
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{1, 0}, {2, 0}, {2, 1}}));
}

TEST_F(KfdEditTest, MergingAMissingNetIsAnInternalError)
{
    Status const merged = kfd.merge_nets(3, 9);
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error(), Error::Unknown);
}

TEST_F(KfdEditTest, MovingAnInputHandsOverItsLinkAndReaderEntry)
{
    ASSERT_TRUE(kfd.unbind_input(2, 0).ok());
    // The target pin comes first, then the source. The link travels with its inversion, while the
    // emptied source stays inverted and unconnected, as after an unbind.
    ASSERT_TRUE(kfd.move_input(2, 0, 2, 1).ok());
    EXPECT_EQ(kfd.blocks[2].inputs[0], net(4, true));
    EXPECT_EQ(kfd.blocks[2].inputs[1], net(0, true));
    EXPECT_EQ(kfd.nets.at(4).dst, pins({{2, 0}}));
}

TEST_F(KfdEditTest, MovingAPinOntoItselfChangesNothing)
{
    std::string const before = kfd.to_string();
    // Clearing the source after filling the target would disconnect the pin when both are the
    // same.
    ASSERT_TRUE(kfd.move_input(1, 0, 1, 0).ok());
    ASSERT_TRUE(kfd.move_output(1, 0, 1, 0).ok());
    EXPECT_EQ(kfd.to_string(), before);
}

TEST_F(KfdEditTest, MovingAnOutputHandsOverTheDriverRole)
{
    ASSERT_TRUE(kfd.unbind_output(2, 0).ok());
    // Block 2 gives up net 5 first and then takes net 4 from block 1. The net keeps its id and its
    // reader; just src changes, from {1, 0} to {2, 0}.
    ASSERT_TRUE(kfd.move_output(2, 0, 1, 0).ok());
    EXPECT_EQ(kfd.blocks[2].outputs[0], net(4));
    EXPECT_FALSE(kfd.blocks[1].outputs[0].is_bound());
    EXPECT_EQ(kfd.nets.at(4).src, (PinBinding{2, 0}));
}

TEST_F(KfdEditTest, PositionsOutsideTheLevelAreInternalErrors)
{
    EXPECT_FALSE(kfd.unbind_input(7, 0).ok());
    EXPECT_FALSE(kfd.unbind_output(0, 1).ok());
    // With three blocks, 3 is the first position past the end, just as input 2 and output 1 are
    // for the AND.
    EXPECT_FALSE(kfd.remove_block(3).ok());
    EXPECT_FALSE(kfd.move_input(0, 5, 1, 0).ok());
    EXPECT_FALSE(kfd.input_value(0, 2).ok());
}

TEST_F(KfdEditTest, NetMissingFromTheTableIsAnInternalError)
{
    // Blocks still name net 3 after this, so the links and the table disagree. The calls below
    // must fail instead of creating the entry anew.
    kfd.nets.erase(3);
    Status const unbound = kfd.unbind_output(0, 0);
    ASSERT_FALSE(unbound.ok());
    EXPECT_EQ(unbound.error(), Error::Unknown);
    EXPECT_FALSE(kfd.unbind_input(1, 0).ok());
    EXPECT_FALSE(kfd.set_output_value(0, 0, 1).ok());
    EXPECT_FALSE(kfd.input_value(1, 0).ok());
}

TEST_F(KfdEditTest, OutputValuesLiveInTheNet)
{
    // The star unwraps the call's result; the optional inside tells whether a value is known. A
    // successful call can therefore still yield nullopt.
    EXPECT_EQ(*kfd.output_value(0, 0), std::nullopt);
    ASSERT_TRUE(kfd.set_output_value(0, 0, 1).ok());
    EXPECT_EQ(*kfd.output_value(0, 0), 1);
    EXPECT_EQ(kfd.nets.at(3).val, 1);
    // Read in the driver's own scope, the value is known.
    EXPECT_EQ(*kfd.input_value(1, 0), 1);
}

TEST(KfdQueries, InputValues)
{
    // 0: a constant; 1: a register reader; 2: MUX8 reading every kind of source.
    RecordBuilder r;
    std::uint32_t const literal = r.cmd(ROOT, NetListNodeType::Constant, opcode::LET, 6);
    r.const_pin(literal, 0, 6);
    r.out(literal, 0, 10);
    std::uint32_t const reg = r.cmd(ROOT, NetListNodeType::InRegister, opcode::MOV, 0x30);
    r.addr_pin(reg, false, 0, 0x30);
    r.out(reg, 0, 11);
    std::uint32_t const mux = r.element(ROOT, opcode::MUX8);
    r.in(mux, 0, 10); // driven in the same scope, value known after set_output_value
    r.in(mux, 1, 11); // driven, value unknown
    r.in(mux, 2, 0);  // unconnected
    r.in(mux, 3, 12); // no driver
    r.in(mux, 4, 10);
    r.in(mux, 5, 10);
    r.in(mux, 6, 10);
    r.in(mux, 7, 10);
    r.out(mux, 0, 13);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.set_output_value(0, 0, 6).ok());

    EXPECT_EQ(*kfd.input_value(0, 0), 6);            // the literal itself
    EXPECT_EQ(*kfd.input_value(1, 0), std::nullopt); // a register is never known
    EXPECT_EQ(*kfd.input_value(2, 0), 6);
    EXPECT_EQ(*kfd.input_value(2, 1), std::nullopt);
    // Zero here is a known value, unlike the nullopt above: a pin with no net, or with a net that
    // nothing drives, reads as 0.
    EXPECT_EQ(*kfd.input_value(2, 2), 0);
    EXPECT_EQ(*kfd.input_value(2, 3), 0);

    // A driver in another scope: not known; a deleted driver: 0.
    kfd.blocks[0].comps = {9, ROOT};
    // Net 10 still holds 6, so the nullopt comes from the driver's scope and not from a missing
    // value.
    EXPECT_EQ(*kfd.input_value(2, 0), std::nullopt);
    // The comps stay foreign, so this also shows that deletion is decided before scope: the answer
    // is 0, not unknown.
    kfd.blocks[0].group = BlockGroup::Null;
    EXPECT_EQ(*kfd.input_value(2, 0), 0);
}

TEST(KfdQueries, RegisterOutputsKeepTheirOwnValue)
{
    RecordBuilder r;
    std::uint32_t const reg = r.cmd(ROOT, NetListNodeType::OutRegister, opcode::MOV, 0x40);
    r.addr_pin(reg, true, 0, 0x40);
    r.in(reg, 0, 3);
    Kfd kfd = level_of(r);
    EXPECT_EQ(*kfd.output_value(0, 0), std::nullopt);
    // The output is a register link without a net, so the value is stored in the link's own val
    // field.
    ASSERT_TRUE(kfd.set_output_value(0, 0, 0x55).ok());
    EXPECT_EQ(*kfd.output_value(0, 0), 0x55);
    EXPECT_EQ(kfd.blocks[0].outputs[0].as_ext()->val, 0x55);
}

TEST(KfdQueries, ScopesAndDmovs)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    r.gate(ROOT, opcode::OR, 1, 2, 4);
    r.element(ROOT, opcode::DMOV, 1);
    r.cmd(ROOT, NetListNodeType::CycleMove, opcode::DMOV, 1);
    Kfd kfd = level_of(r);
    // The DMOV element and the CycleMove command together add one block, so four records give
    // three blocks.
    ASSERT_EQ(kfd.blocks.size(), 3u);
    // A comps list runs from the innermost composite outwards: block 0 lies in composite 5, which
    // lies in the root.
    kfd.blocks[0].comps = {5, ROOT};
    kfd.blocks[1].comps = {ROOT};
    kfd.blocks[2].comps = {ROOT};

    EXPECT_TRUE(kfd.in_other_scope(0, 1));
    EXPECT_FALSE(kfd.in_other_scope(1, 2));
    EXPECT_TRUE(kfd.in_other_scope(2, 1)); // a DMOV always counts as elsewhere
    // The order of arguments matters: the first block sets the scope and the second is tested
    // against it, so swapping them turns false into true.
    EXPECT_FALSE(kfd.is_outside(1, 0));    // block 0 lies inside ROOT
    EXPECT_TRUE(kfd.is_outside(0, 1));     // block 1 is not inside composite 5
    EXPECT_TRUE(kfd.is_outside(2, 1));
}

TEST(KfdText, ListsItsParts)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 0, 3);
    Kfd const kfd = level_of(r);
    // The tests for self-merges and self-moves compare this text before and after, so a part left
    // out of it would escape them. Net 0 stands in the inputs but has no entry in nets, as it
    // means unconnected.
    EXPECT_EQ(
        kfd.to_string(),
        "Kfd { blocks: [Main { Tag: 0, ID: 2, Comps: [1], Op: AND (0,0 (65536)), inps:[N_1, N_0], stas:[], "
        "outs:[N_3]}], nets: [1: Net { src: Null, dst: [PinBinding(0, 0)], addr: 0, immut: false, val_t: "
        "Auto, val: none }, 3: Net { src: PinBinding(0, 0), dst: [], addr: 0, immut: false, val_t: Auto, "
        "val: none }], jz_id: 0, jz_link: NetLink { inv: true, addr: 0, id: 0, net_list_node_id: 0 }, "
        "path_ids: [1] }");
}

} // namespace
