/*
 * Checks how a block is encoded into 16-bit words, when two commands count as the same, and what a
 * block reports about its level and its text. Tests start from a block made for an opcode, or from
 * an empty composite, and change just the links or fields under test. The encoding cases spell out
 * the expected words; the comparison cases set pairs of outputs against each other in a table.
 */
#include "kxapi/lib/src/kfd/block.h"

#include "../links.h"
#include "../printers.h"

#include <gtest/gtest.h>

using namespace kxapi;
using kxapi::test::ext;
using kxapi::test::net;

namespace {

using Words = std::vector<std::uint16_t>;

// A net with an address, which appears in the encoded words; net(n) from the shared helpers is
// used where just the net number matters.
Link cell(std::uint16_t addr, bool inv = false)
{
    return NetLink{0, addr, 1, inv};
}

// Dereferences the result unchecked, so the opcode has to be one that from_opcode knows.
Block command(Opcode op)
{
    return *Block::from_opcode(op);
}

// LET has no separate opcode word: 0x8007 is 0x8000 combined with the target address 7, and the
// value 3 follows.
TEST(BlockWords, LetStoresItsValueInItsTarget)
{
    Block let = command(opcode::LET);
    let.outputs[0] = cell(7);
    let.inputs[0] = ConstLink{3};
    EXPECT_EQ(*let.to_words(), (Words{0x8007, 0x0003}));
    EXPECT_EQ(let.word_count(), 2u);
}

// The first word joins three parts: 0x4000 for the jump, 0x2000 for the inverted condition and
// address 1, together 0x6001. The jump value follows as the second word.
TEST(BlockWords, JzReadsItsConditionAndJumps)
{
    Block jz = command(opcode::JZ);
    jz.inputs[0] = cell(1, true);
    jz.outputs[0] = ConstLink{4};
    EXPECT_EQ(*jz.to_words(), (Words{0x6001, 0x0004}));
    EXPECT_EQ(jz.word_count(), 2u);
}

// After the opcode word 25 come output 10, static 11 and the two inputs. The inverted input at
// address 12 becomes 0x200C, as 0x2000 marks the inversion.
TEST(BlockWords, CommandsListOutputsThenStaticsThenInputs)
{
    Block td = command(opcode::TD);
    td.outputs[0] = cell(10);
    td.statics[0] = cell(11);
    td.inputs[0] = cell(12, true);
    td.inputs[1] = ExtLink{0, 0x300, std::nullopt, false, false, true};
    EXPECT_EQ(*td.to_words(), (Words{25, 10, 11, 0x200C, 0x300}));
    EXPECT_EQ(td.word_count(), 5u);

    Block gate = command(opcode::AND);
    // Links that are not set still take their place as 0, so the size of a command does not depend
    // on its wiring.
    EXPECT_EQ(gate.word_count(), 4u);
    EXPECT_EQ(*gate.to_words(), (Words{3, 0, 0, 0}));
}

// A composite adds no words of its own: LET gives 2 and NOT gives 3, in list order, which makes 5.
TEST(BlockWords, CompositesConcatenateTheirBlocks)
{
    Block empty = Block::new_composite();
    EXPECT_EQ(empty.word_count(), 0u);
    EXPECT_TRUE(empty.to_words()->empty());

    Block composite = Block::new_composite();
    Block let = command(opcode::LET);
    let.outputs[0] = cell(7);
    let.inputs[0] = ConstLink{3};
    composite.kfd->blocks.push_back(let);
    composite.kfd->blocks.push_back(command(opcode::NOT));
    EXPECT_EQ(composite.word_count(), 5u);
    EXPECT_EQ(*composite.to_words(), (Words{0x8007, 3, 16, 0, 0}));
}

// With neither an opcode nor a nested level there is nothing to encode. The error of an inner
// block also makes the composite around it fail, so no partial word list comes back.
TEST(BlockWords, BlockWithoutOpcodeOrLevelCannotBeEncoded)
{
    Block broken = command(opcode::AND);
    broken.opcode.reset();
    auto words = broken.to_words();
    ASSERT_FALSE(words.ok());
    EXPECT_EQ(words.error(), Error::Unknown);

    Block composite = Block::new_composite();
    composite.kfd->blocks.push_back(broken);
    EXPECT_FALSE(composite.to_words().ok());
}

TEST(BlockWords, JzWithoutItsLinksCannotBeEncoded)
{
    Block jz = command(opcode::JZ);
    jz.outputs.clear();
    EXPECT_FALSE(jz.to_words().ok());
}

// Two first outputs for otherwise equal AND commands, and whether the commands then count as the
// same.
struct AgreementRow {
    const char* name;
    Link first_output;
    Link second_output;
    bool same;
};

void PrintTo(AgreementRow const& row, std::ostream* os)
{
    *os << row.name;
}

class BlockSameCommandTest : public testing::TestWithParam<AgreementRow> {};

// The comparison must give the same answer in both directions.
TEST_P(BlockSameCommandTest, OutputsAgreePositionByPosition)
{
    AgreementRow const& row = GetParam();
    Block a = command(opcode::AND);
    Block b = command(opcode::AND);
    a.inputs = {net(1), net(2, true)};
    b.inputs = a.inputs;
    a.outputs[0] = row.first_output;
    b.outputs[0] = row.second_output;
    EXPECT_EQ(a.same_command(b), row.same);
    EXPECT_EQ(b.same_command(a), row.same);
    // Holds for rows that differ as well. An unbound output agrees with both a plain and an
    // inverted net, which do not agree with each other, so a hash that depended on outputs could
    // separate commands that count as the same.
    EXPECT_EQ(a.command_hash(), b.command_hash());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BlockSameCommandTest, testing::Values(
    AgreementRow{"BoundNetsOfOtherNumbers", net(3), net(4), true},
    AgreementRow{"BoundNetsOfOtherInversion", net(3, true), net(4), false},
    AgreementRow{"UnboundAgreesWithInvertedBound", net(0), net(4, true), true},
    AgreementRow{"UnboundNetAgreesWithRegister", net(0), ext(9), true},
    AgreementRow{"BoundNetDiffersFromRegister", net(3), ext(9), false},
    AgreementRow{"SameRegister", ext(9), ext(9), true},
    AgreementRow{"OtherRegister", ext(9), ext(8), false},
    AgreementRow{"RegisterOfOtherInversion", ext(9, true), ext(9), false},
    AgreementRow{"LiteralOutput", Link{ConstLink{1}}, Link{ConstLink{1}}, false}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(BlockSameCommand, NeedsTheSameOpcodeAndInputs)
{
    Block a = command(opcode::AND);
    a.inputs = {net(1), net(2)};
    Block b = a;
    EXPECT_TRUE(a.same_command(b));
    b.opcode = opcode::OR;
    EXPECT_FALSE(a.same_command(b));
    // Starting again from `a` keeps the changed opcode from hiding the effect of the changed
    // input.
    b = a;
    b.inputs[1] = net(2, true);
    EXPECT_FALSE(a.same_command(b));
    // Position, group, id and the like do not count.
    b = a;
    b.id = 7;
    b.x = 100;
    b.group = BlockGroup::ExtOutputs;
    EXPECT_TRUE(a.same_command(b));
}

// With one output in `b`, just net 3 and net 5 are compared, and they agree. The second output
// brings in inverted net 4 against plain net 6, and the inversion makes the commands differ.
TEST(BlockSameCommand, ComparesOutputsOverTheShorterList)
{
    Block a = command(opcode::DIVI);
    Block b = command(opcode::DIVI);
    a.outputs = {net(3), net(4, true)};
    b.outputs = {net(5)};
    EXPECT_TRUE(a.same_command(b));
    b.outputs = {net(5), net(6)};
    EXPECT_FALSE(a.same_command(b));
}

// Even a composite compared with itself gives false, so same_command cannot serve as a general
// equality test.
TEST(BlockSameCommand, CompositesAreNeverTheSame)
{
    Block composite = Block::new_composite();
    EXPECT_FALSE(composite.same_command(composite));
}

// Pins the starting values that code filling a level relies on, among them an inverted net 0 as
// the jump link and level 0 as the one entry in comps.
TEST(Block, NewCompositeIsAnEmptyLevel)
{
    Block composite = Block::new_composite();
    ASSERT_TRUE(composite.kfd.has_value());
    EXPECT_TRUE(composite.kfd->blocks.empty());
    EXPECT_TRUE(composite.kfd->nets.empty());
    EXPECT_EQ(composite.kfd->jz_id, 0u);
    EXPECT_EQ(composite.kfd->jz_link, net(0, true));
    EXPECT_FALSE(composite.opcode.has_value());
    EXPECT_EQ(composite.comps, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(composite.inputs.empty());
    EXPECT_EQ(composite.group, BlockGroup::Main);
    EXPECT_EQ(composite.val_type, val_t::Auto);
}

// comps runs from the innermost level outwards. For {4, 1} a gate has scope 4 but a JZ has scope
// 1, since it enables level 4 from outside; with a single entry the JZ falls back to that entry.
TEST(Block, ScopeOfAnEnableIsTheSurroundingLevel)
{
    Block jz = command(opcode::JZ);
    jz.comps = {4, 1};
    EXPECT_EQ(jz.scope(), 1u);
    jz.comps = {4};
    EXPECT_EQ(jz.scope(), 4u);
    Block gate = command(opcode::AND);
    gate.comps = {4, 1};
    EXPECT_EQ(gate.scope(), 4u);
    EXPECT_FALSE(gate.is_root_level());
    gate.comps = {1};
    EXPECT_TRUE(gate.is_root_level());
}

// The partner is copied along with the block: the addresses differ while the tag is equal, so
// changing the copy's partner leaves the original alone.
TEST(Block, CopiesItsCycleMovePartner)
{
    Block dmov = command(opcode::DMOV);
    Block partner = command(opcode::DMOV);
    partner.group = BlockGroup::DMovesPairs;
    partner.tag = 12;
    dmov.cycle_move = Boxed<Block>(partner);
    Block copy = dmov;
    ASSERT_TRUE(copy.cycle_move.has_value());
    EXPECT_NE(&*copy.cycle_move, &*dmov.cycle_move);
    EXPECT_EQ(copy.cycle_move->tag, 12);
}

// An exclamation mark shows inversion, and the number in the inner parentheses is the order. A
// composite prints the quoted word "Composite" where a command prints its opcode name.
TEST(Block, TextForm)
{
    Block gate = command(opcode::AND);
    gate.tag = 5;
    gate.id = 3;
    gate.comps = {2, 1};
    gate.x = 100;
    gate.y = 200;
    gate.order = 65537;
    gate.inputs = {net(1), net(2, true)};
    gate.outputs = {net(3)};
    EXPECT_EQ(gate.to_string(),
              "Main { Tag: 5, ID: 3, Comps: [2, 1], Op: AND (100,200 (65537)), inps:[N_1, !N_2], stas:[], "
              "outs:[N_3]}");

    Block composite = Block::new_composite();
    composite.group = BlockGroup::CompInputs;
    EXPECT_EQ(
        composite.to_string(),
        "CompInputs { Tag: 0, ID: 0, Comps: [0], Op: \"Composite\" (0,0 (0)), inps:[], stas:[], outs:[]}");
}

} // namespace
