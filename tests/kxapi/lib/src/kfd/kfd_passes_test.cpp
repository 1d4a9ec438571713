/*
 * Tests two clean-up passes over a Kfd level: drop_unread_outputs, which disconnects pins whose
 * net has no use, and merge_equal_blocks, which folds a repeated command into an earlier equal
 * one. A merge redirects the readers and marks the later block null, and positions shift when
 * build_nets runs afterwards. Many merge tests describe pairs that look equal but must stay apart,
 * because of the order of blocks within a scan, their scopes or the registers they write.
 */
#include "kxapi/lib/src/kfd/kfd.h"

#include "../level_fixture.h"
#include "../links.h"
#include "../printers.h"

#include <gtest/gtest.h>

using namespace kxapi;
using kxapi::test::level_of;
using kxapi::test::net;
using kxapi::test::pins;
using kxapi::test::RecordBuilder;
using kxapi::test::ROOT;

namespace {

// Lets each block take part, so the outcome of a merge test depends on the pass's own conditions
// alone.
bool every_block(Block const&)
{
    return true;
}

// Passing net 0 leaves that pin unconnected.
std::uint32_t unary(RecordBuilder& r, std::uint16_t op, std::uint16_t in, std::uint16_t out)
{
    std::uint32_t const index = r.element(ROOT, op);
    r.in(index, 0, in);
    r.out(index, 0, out);
    return index;
}

// --- dropping unread outputs -------------------------------------------------------------------

TEST(DropUnreadOutputs, UndrivenNetsAndUnreadOutputsAreDisconnected)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3); // N3 read by nobody
    unary(r, opcode::NOT, 7, 8);        // N7 driven by nobody, N8 read by block 2
    unary(r, opcode::NOT, 8, 9);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.drop_unread_outputs().ok());

    EXPECT_FALSE(kfd.blocks[0].outputs[0].is_bound());
    // This input is cut because nothing drives net 1, not because the block's output is unread;
    // block 2 below loses its output and still keeps its input.
    EXPECT_FALSE(kfd.blocks[0].inputs[0].is_bound());
    EXPECT_FALSE(kfd.blocks[1].inputs[0].is_bound());
    EXPECT_EQ(kfd.blocks[1].outputs[0], net(8));
    // Block 2 goes on reading net 8 although its own output is gone, which is why block 1 keeps
    // its output. Net 8 is thus the one net left of seven.
    EXPECT_EQ(kfd.blocks[2].inputs[0], net(8));
    EXPECT_FALSE(kfd.blocks[2].outputs[0].is_bound());
    EXPECT_EQ(kfd.nets.size(), 1u);
    EXPECT_EQ(kfd.nets.at(8).dst, pins({{2, 0}}));
}

TEST(DropUnreadOutputs, BlockReadingOnlyItselfIsDisconnected)
{
    RecordBuilder r;
    std::uint32_t const gate = r.element(ROOT, opcode::OR);
    // The one reader of net 3 is the block that drives it, which does not count as use. Both ends
    // are cut, and the input keeps its inversion.
    r.in(gate, 0, 3, true);
    r.in(gate, 1, 0);
    r.out(gate, 0, 3);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.drop_unread_outputs().ok());
    EXPECT_EQ(kfd.blocks[0].inputs[0], net(0, true));
    EXPECT_FALSE(kfd.blocks[0].outputs[0].is_bound());
    EXPECT_TRUE(kfd.nets.empty());
}

TEST(DropUnreadOutputs, OutputStaysWhileAnotherOutputOfTheBlockIsRead)
{
    RecordBuilder r;
    std::uint32_t const divi = r.element(ROOT, opcode::DIVI);
    r.in(divi, 0, 0);
    r.in(divi, 1, 0);
    r.out(divi, 0, 3); // unread
    r.out(divi, 1, 4);
    // This reader of net 4 is enough to save the whole block: outputs are judged together, so net
    // 3 stays bound without a reader of its own.
    unary(r, opcode::BNOT, 4, 0);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.drop_unread_outputs().ok());
    EXPECT_EQ(kfd.blocks[0].outputs[0], net(3));
    EXPECT_EQ(kfd.blocks[0].outputs[1], net(4));
}

TEST(DropUnreadOutputs, OutputStaysOnABlockThatWritesARegister)
{
    RecordBuilder r;
    std::uint32_t const divi = r.element(ROOT, opcode::DIVI);
    r.in(divi, 0, 0);
    r.in(divi, 1, 0);
    // A register write counts as use of the block, so the unread net on output 1 survives along
    // with its table entry.
    r.addr_pin(divi, true, 0, 0x40);
    r.out(divi, 1, 3); // unread
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.drop_unread_outputs().ok());
    EXPECT_EQ(kfd.blocks[0].outputs[1], net(3));
    EXPECT_EQ(kfd.nets.count(3), 1u);
}

// --- common-subexpression removal --------------------------------------------------------------

TEST(MergeEqualBlocks, SecondOfTwoEqualCommandsIsMergedIntoTheFirst)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    r.gate(ROOT, opcode::AND, 1, 2, 4);
    unary(r, opcode::NOT, 4, 5);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());

    EXPECT_FALSE(kfd.blocks[0].is_null());
    EXPECT_TRUE(kfd.blocks[1].is_null());
    // The reader moves from net 4 to net 3, the output of the surviving block. It is still listed
    // as block 2, since the merged block keeps its place.
    EXPECT_EQ(kfd.blocks[2].inputs[0], net(3));
    EXPECT_FALSE(kfd.blocks[1].outputs[0].is_bound());
    EXPECT_EQ(kfd.nets.count(4), 0u);
    EXPECT_EQ(kfd.nets.at(3).dst, pins({{2, 0}}));

    // Rebuilding takes out the null block; until then the list still has three entries.
    ASSERT_TRUE(kfd.build_nets().ok());
    EXPECT_EQ(kfd.blocks.size(), 2u);
}

TEST(MergeEqualBlocks, LaterCopiesMergeIntoTheFirstToo)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::XOR, 1, 2, 3);
    r.gate(ROOT, opcode::XOR, 1, 2, 4);
    r.gate(ROOT, opcode::XOR, 1, 2, 5);
    r.gate(ROOT, opcode::AND, 4, 5, 6);
    // Comparing neighbours alone and stopping at the first match would not do: blocks 1 and 2 must
    // both end up in block 0, leaving the AND with net 3 on both pins.
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_TRUE(kfd.blocks[1].is_null());
    EXPECT_TRUE(kfd.blocks[2].is_null());
    EXPECT_EQ(kfd.blocks[3].inputs[0], net(3));
    EXPECT_EQ(kfd.blocks[3].inputs[1], net(3));
}

TEST(MergeEqualBlocks, ReaderBetweenTheTwoKeepsThemApart)
{
    // Block 1 reads block 2's value of the previous scan; merging would hand it the new one.
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    unary(r, opcode::NOT, 4, 5);
    r.gate(ROOT, opcode::AND, 1, 2, 4);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[2].is_null());
    EXPECT_EQ(kfd.blocks[1].inputs[0], net(4));
}

TEST(MergeEqualBlocks, DriverOfTheFirstBetweenTheTwoKeepsThemApart)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    // Net 1 is rewritten between the two ANDs. The first sees its value from the previous scan and
    // the second the new one, so equal input links do not mean equal input values here.
    unary(r, opcode::NOT, 6, 1);
    r.gate(ROOT, opcode::AND, 1, 2, 4);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[2].is_null());
}

TEST(MergeEqualBlocks, CommandReadingTheOthersOutputIsNotMerged)
{
    RecordBuilder r;
    // This block reads the net it drives. It sees the old net 3, while the next one sees what this
    // block has just written, although their inputs name the same nets.
    r.gate(ROOT, opcode::AND, 3, 1, 3);
    r.gate(ROOT, opcode::AND, 3, 1, 4);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

TEST(MergeEqualBlocks, UnboundOutputOfTheFirstTakesOverTheSecondsOutput)
{
    RecordBuilder r;
    // With no output net on the first block, there is nothing to redirect readers to. Net 4
    // changes its driver from {1, 0} to {0, 0} instead, and its reader is left as it was.
    r.gate(ROOT, opcode::AND, 1, 2, 0);
    r.gate(ROOT, opcode::AND, 1, 2, 4);
    unary(r, opcode::NOT, 4, 5);
    Kfd kfd = level_of(r);
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_TRUE(kfd.blocks[1].is_null());
    EXPECT_EQ(kfd.blocks[0].outputs[0].net_id(), 4);
    EXPECT_FALSE(kfd.blocks[1].outputs[0].is_bound());
    EXPECT_EQ(kfd.nets.at(4).src, (PinBinding{0, 0}));
    EXPECT_EQ(kfd.blocks[2].inputs[0], net(4));
}

TEST(MergeEqualBlocks, FilterDecidesWhichCommandsTakePart)
{
    RecordBuilder r;
    r.gate(ROOT, opcode::AND, 1, 2, 3);
    r.gate(ROOT, opcode::AND, 1, 2, 4);
    Kfd kfd = level_of(r);
    // The filter rejects AND, so a pair that would otherwise merge is left alone.
    ASSERT_TRUE(kfd.merge_equal_blocks([](Block const& b) { return b.opcode != opcode::AND; }).ok());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

// A flattened level: the blocks of composite 7 (inside the root) stand beside the root's own.
class MergeAcrossScopesTest : public testing::Test {
protected:
    static constexpr std::uint32_t INNER = 7;

    // Builds op(N1) -> N3, op(N1) -> N4 and NOT(N4) -> N5: a candidate, its duplicate and the
    // duplicate's reader. Entry b of comps replaces the scope of block b, innermost composite
    // first, so there can be at most three entries.
    Kfd flattened(std::uint16_t op, std::vector<std::vector<std::uint32_t>> const& comps)
    {
        RecordBuilder r;
        unary(r, op, 1, 3);
        unary(r, op, 1, 4);
        unary(r, opcode::NOT, 4, 5);
        Kfd kfd = level_of(r);
        for (std::size_t b = 0; b < comps.size(); ++b)
            kfd.blocks[b].comps = comps[b];
        return kfd;
    }
};

TEST_F(MergeAcrossScopesTest, StatelessCommandReusesAResultOfAnEnclosingLevel)
{
    // The result to reuse lies in the root, which encloses composite 7, where both the duplicate
    // and its reader stand.
    Kfd kfd = flattened(opcode::NOT, {{ROOT}, {INNER, ROOT}, {INNER, ROOT}});
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_TRUE(kfd.blocks[1].is_null());
    EXPECT_EQ(kfd.blocks[2].inputs[0], net(3));
}

TEST_F(MergeAcrossScopesTest, StatefulCommandIsComparedOnlyWithinItsOwnComposite)
{
    // The scopes are those of the stateless case that merges. A command with state depends on more
    // than its present inputs, so equal inputs do not suffice and both blocks must share one
    // composite.
    Kfd apart = flattened(opcode::RFDET, {{ROOT}, {INNER, ROOT}, {INNER, ROOT}});
    ASSERT_TRUE(apart.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(apart.blocks[1].is_null());

    Kfd together = flattened(opcode::RFDET, {{INNER, ROOT}, {INNER, ROOT}, {INNER, ROOT}});
    ASSERT_TRUE(together.merge_equal_blocks(every_block).ok());
    EXPECT_TRUE(together.blocks[1].is_null());
}

TEST_F(MergeAcrossScopesTest, ResultOfAnInnerLevelIsNotReusedOutside)
{
    // Here the earlier block is the inner one; merging would make the root depend on a result
    // computed inside composite 7.
    Kfd kfd = flattened(opcode::NOT, {{INNER, ROOT}, {ROOT}, {ROOT}});
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

TEST_F(MergeAcrossScopesTest, ReaderInAnotherScopeKeepsThemApart)
{
    // Compared with the case that merges, just the reader has moved to the root. It reads net 4
    // across a scope boundary, and redirecting it to net 3 would turn that into a read within the
    // root.
    Kfd kfd = flattened(opcode::NOT, {{ROOT}, {INNER, ROOT}, {ROOT}});
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

TEST(MergeEqualBlocks, RegisterOutputAcrossScopesKeepsThemApart)
{
    RecordBuilder r;
    for (int i = 0; i < 2; ++i) {
        std::uint32_t const divi = r.element(ROOT, opcode::DIVI);
        r.in(divi, 0, 1);
        r.in(divi, 1, 2);
        // The two blocks need separate nets, 3 and 4, because a net may have one driver; the
        // register on output 1 is shared.
        r.out(divi, 0, static_cast<std::uint16_t>(3 + i));
        r.addr_pin(divi, true, 1, 0x40);
    }
    Kfd kfd = level_of(r);
    // Merging would drop the write to the register from composite 7 and leave just the one in the
    // root.
    kfd.blocks[1].comps = {7, ROOT};
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

// Two commands writing one register from one net are a single write: the duplicate goes. Writes of
// the same value to different registers must both stay.
TEST(MergeEqualBlocks, EqualRegisterWritesBecomeOne)
{
    RecordBuilder r;
    for (int i = 0; i < 2; ++i) {
        std::uint32_t const reg = r.cmd(ROOT, NetListNodeType::OutRegister, opcode::MOV, 0x40);
        r.addr_pin(reg, true, 0, 0x40);
        r.in(reg, 0, 1);
    }
    Kfd kfd = level_of(r);
    // Register outputs take part in the comparison by address, unlike net outputs, whose ids
    // differ between duplicates that do merge.
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[0].is_null());
    EXPECT_TRUE(kfd.blocks[1].is_null());
}

TEST(MergeEqualBlocks, WritesToDifferentRegistersStayApart)
{
    RecordBuilder r;
    for (std::uint16_t address : {std::uint16_t(0x40), std::uint16_t(0x41)}) {
        std::uint32_t const reg = r.cmd(ROOT, NetListNodeType::OutRegister, opcode::MOV, address);
        r.addr_pin(reg, true, 0, address);
        r.in(reg, 0, 1);
    }
    Kfd kfd = level_of(r);
    // The inputs and opcodes match; the addresses 0x40 and 0x41 alone keep the blocks apart.
    ASSERT_TRUE(kfd.merge_equal_blocks(every_block).ok());
    EXPECT_FALSE(kfd.blocks[0].is_null());
    EXPECT_FALSE(kfd.blocks[1].is_null());
}

} // namespace
