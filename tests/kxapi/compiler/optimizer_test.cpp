#include "compiler_fixture.h"
#include "random_diagram.h"

#include "../lib/src/net_checks.h"

#include "kxapi/lib/src/optimizer/optimizer_steps.h"

#include <gmock/gmock.h>

namespace kxapi::test {
namespace {

using ::testing::ElementsAre;


Kfd folded(DiagramRecords const& d)
{
    Kfd kfd = flattened(d);
    EXPECT_TRUE(optimizer::fold_constants(kfd).ok());
    return kfd;
}

TEST(Optimizer, PlainModeKeepsEveryCommandAndEveryJz)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.element(ROOT, opcode::AND, 1, {0, 0}, {{1}, {1}}, {{2}});
    std::size_t const c = d.composite(ROOT, {400, 0}, {{2}}, {{3}});
    d.inner_input(c, 0, 20);
    d.element(c, opcode::NOT, 2, {0, 0}, {{20}}, {{21}});
    d.inner_output(c, 0, 21);
    d.output_register(ROOT, 0xC00, {3}, false, {800, 0});
    Kfd const kfd = optimized(d, optimizer::PLAIN);
    std::vector<Opcode> ops;
    for (Block const& block : kfd.blocks)
        ops.push_back(*block.opcode);
    // MAIN, the root's JZ, the register, AND, the composite behind its JZ, the output register.
    EXPECT_THAT(ops, ElementsAre(opcode::MAIN, opcode::JZ, opcode::MOV, opcode::AND, opcode::JZ, opcode::MOV,
                                 opcode::NOT, opcode::MOV, opcode::MOV));
    EXPECT_EQ(kfd.blocks[4].comps.front(), 2u); // the composite's record
}

struct AndCase {
    char const* name;
    bool a_constant;
    std::uint16_t a;
    std::uint16_t b;
    bool and_kept;
    bool let_of_one;
};

class FoldingAnd : public ::testing::TestWithParam<AndCase> {};

TEST_P(FoldingAnd, RunsTheBlockOnKnownInputs)
{
    AndCase const& row = GetParam();
    DiagramRecords d;
    if (row.a_constant)
        d.constant(ROOT, row.a, {1});
    else
        d.input_register(ROOT, 0x900, {1});
    d.constant(ROOT, row.b, {2});
    d.element(ROOT, opcode::AND, 7, {200, 0}, {{1}, {2}}, {{3}});
    d.element(ROOT, opcode::NOT, 8, {400, 0}, {{3}}, {{4}});
    d.output_register(ROOT, 0xC00, {4}, false, {600, 0});
    Kfd const kfd = folded(d);
    EXPECT_EQ(count_of(kfd, opcode::AND), row.and_kept ? 1u : 0u);
    bool let_of_one = false;
    for (Block const& block : kfd.blocks)
        if (block.is_let() && block.outputs[0].net_id() == std::optional<std::uint16_t>{3})
            let_of_one = block.inputs[0].as_const()->val == 1;
    EXPECT_EQ(let_of_one, row.let_of_one);
    if (!row.and_kept && !row.let_of_one) {
        // The reader of the vanished result reads 0, so it folds as well.
        EXPECT_EQ(count_of(kfd, opcode::NOT), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FoldingAnd,
                         ::testing::Values(AndCase{"OneAndOne", true, 1, 1, false, true},
                                           AndCase{"OneAndZero", true, 1, 0, false, false},
                                           AndCase{"RegisterAndOne", false, 0, 1, true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

struct SelectorCase {
    char const* name;
    std::uint16_t selector;
    std::optional<std::uint16_t> copied_net;
};

class ConstantSelector : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(ConstantSelector, TurnsCom8IntoAMov)
{
    DiagramRecords d;
    std::vector<Wire> inputs;
    for (std::uint16_t k = 0; k < 8; ++k) {
        d.input_register(ROOT, static_cast<std::uint16_t>(0x900 + k), {static_cast<std::uint16_t>(10 + k)});
        inputs.push_back({static_cast<std::uint16_t>(10 + k)});
    }
    d.constant(ROOT, GetParam().selector, {30});
    inputs.push_back({30});
    d.element(ROOT, opcode::COM8, 5, {200, 0}, inputs, {{31}});
    d.output_register(ROOT, 0xC00, {31}, false, {400, 0});
    Kfd const kfd = folded(d);
    EXPECT_EQ(count_of(kfd, opcode::COM8), 0u);
    Block const* copy = nullptr;
    Block const* register_write = nullptr;
    for (Block const& block : kfd.blocks) {
        if (block.opcode == opcode::MOV && block.tag == 5)
            copy = &block;
        if (block.is_let() && block.outputs[0].as_ext())
            register_write = &block;
    }
    if (GetParam().copied_net) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->inputs[0].net_id(), GetParam().copied_net);
        EXPECT_EQ(copy->outputs[0].net_id(), std::optional<std::uint16_t>{31});
    } else {
        // The MOV without input writes 0, folds away in the next pass, and so does its reader.
        EXPECT_EQ(copy, nullptr);
        ASSERT_NE(register_write, nullptr);
        EXPECT_EQ(register_write->inputs[0].as_const()->val, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Selectors, ConstantSelector,
                         ::testing::Values(SelectorCase{"Three", 3, std::uint16_t{13}},
                                           SelectorCase{"NineIsNoInput", 9, std::nullopt}),
                         [](auto const& info) { return std::string(info.param.name); });

struct EnableCase {
    char const* name;
    std::uint16_t enable;
    std::size_t nots_left;
};

class ConstantEnable : public ::testing::TestWithParam<EnableCase> {};

TEST_P(ConstantEnable, DropsOrDissolvesTheComposite)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.constant(ROOT, GetParam().enable, {2});
    std::size_t const c = d.composite(ROOT, {400, 0}, {{1}}, {{3}}, Wire{2});
    d.inner_input(c, 0, 20);
    d.element(c, opcode::NOT, 9, {0, 0}, {{20}}, {{21}});
    d.inner_output(c, 0, 21);
    d.output_register(ROOT, 0xC00, {3}, false, {800, 0});
    Kfd const kfd = folded(d);
    EXPECT_EQ(count_of(kfd, opcode::JZ), 0u); // the root's JZ never jumps either
    EXPECT_EQ(count_of(kfd, opcode::NOT), GetParam().nots_left);
    for (Block const& block : kfd.blocks)
        EXPECT_THAT(block.comps, ElementsAre(1u));
}

INSTANTIATE_TEST_SUITE_P(Enables, ConstantEnable,
                         ::testing::Values(EnableCase{"Zero", 0, 0}, EnableCase{"One", 1, 1}),
                         [](auto const& info) { return std::string(info.param.name); });

// A level with the blocks in record order, for the rewiring steps that run after ordering.
Kfd level_in_record_order(DiagramRecords const& d)
{
    Kfd kfd = read_level(d);
    kfd.blocks = optimizer::flatten(kfd, kfd.path_ids);
    EXPECT_TRUE(kfd.build_nets().ok());
    return kfd;
}

Block const& block_tagged(Kfd const& kfd, std::uint16_t tag)
{
    for (Block const& block : kfd.blocks)
        if (block.tag == tag)
            return block;
    ADD_FAILURE() << "no block " << tag;
    return kfd.blocks.front();
}

TEST(CopyRemoval, RemovesAMovWithinOneNet)
{
    DiagramRecords d;
    d.element(ROOT, opcode::MOV, 3, {}, {{5}}, {{5}});
    d.output_register(ROOT, 0xC00, {5});
    Kfd kfd = level_in_record_order(d);
    ASSERT_TRUE(optimizer::remove_copies(kfd).ok());
    EXPECT_TRUE(block_tagged(kfd, 3).is_null());
}

struct CopyCase {
    char const* name;
    bool reader_between;
    bool merged;
};

class CopyMerge : public ::testing::TestWithParam<CopyCase> {};

// NOT 1 drives net 2, MOV 3 copies it to net 3, NOT 2 reads net 3. Standing between the source
// and the copy, the reader sees the copy of the previous scan, so the copy must stay.
TEST_P(CopyMerge, LetsReadersAfterTheCopyReadTheSource)
{
    DiagramRecords d;
    d.element(ROOT, opcode::NOT, 1, {}, {{1}}, {{2}});
    if (GetParam().reader_between)
        d.element(ROOT, opcode::NOT, 2, {}, {{3}}, {{4}});
    d.element(ROOT, opcode::MOV, 3, {}, {{2}}, {{3}});
    if (!GetParam().reader_between)
        d.element(ROOT, opcode::NOT, 2, {}, {{3}}, {{4}});
    d.input_register(ROOT, 0x900, {1});
    d.output_register(ROOT, 0xC00, {4});
    Kfd kfd = level_in_record_order(d);
    ASSERT_TRUE(optimizer::remove_copies(kfd).ok());
    EXPECT_EQ(block_tagged(kfd, 3).is_null(), GetParam().merged);
    auto const read = block_tagged(kfd, 2).inputs[0].net_id();
    EXPECT_EQ(read, std::optional<std::uint16_t>(GetParam().merged ? 2 : 3));
}

INSTANTIATE_TEST_SUITE_P(Readers, CopyMerge,
                         ::testing::Values(CopyCase{"ReaderAfterCopy", false, true},
                                           CopyCase{"ReaderBetween", true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Optimizer, MovesARootLetReadOnlyLaterIntoInit)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.constant(ROOT, 5, {2}, {0, 0});
    d.element(ROOT, opcode::ADD, 4, {200, 0}, {{1}, {2}}, {{3}});
    d.output_register(ROOT, 0xC00, {3}, false, {400, 0});
    Kfd const kfd = optimized(d, optimizer::OPTIMISED);
    ASSERT_GE(kfd.blocks.size(), 2u);
    EXPECT_EQ(kfd.blocks[0].opcode, opcode::LET);
    EXPECT_EQ(kfd.blocks[0].group, BlockGroup::Init);
    EXPECT_EQ(kfd.blocks[0].inputs[0].as_const()->val, 5);
    EXPECT_EQ(kfd.blocks[0].outputs[0].net_id(), std::optional<std::uint16_t>{2});
    EXPECT_EQ(kfd.blocks[1].opcode, opcode::MAIN);
}

class StateCell : public ::testing::TestWithParam<bool> {};

// TD's output always equals its state after it ran: a plain word output can hold the state.
TEST_P(StateCell, TdSharesItsStateWithAPlainWordOutput)
{
    bool const inverted = GetParam();
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.input_register(ROOT, 0x800, {2}, true);
    d.element(ROOT, opcode::TD, 6, {200, 0}, {{1}, {2}}, {{3, inverted}});
    d.element(ROOT, opcode::ADD, 7, {400, 0}, {{3}, {1}}, {{4}});
    d.output_register(ROOT, 0xC00, {4}, false, {600, 0});
    Kfd const kfd = optimized(d, optimizer::OPTIMISED);
    Block const* td = first_of(kfd, opcode::TD);
    ASSERT_NE(td, nullptr);
    ASSERT_TRUE(td->statics[0].net_id());
    EXPECT_EQ(td->statics[0].net_id() == td->outputs[0].net_id(), !inverted);
}

INSTANTIATE_TEST_SUITE_P(Output, StateCell, ::testing::Values(false, true),
                         [](auto const& info) { return info.param ? "Inverted" : "Plain"; });

TEST(Optimizer, GivesEveryStaticANetAboveTheDiagramNets)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x800, {1}, true);
    d.element(ROOT, opcode::PCNT, 2, {200, 0}, {{1}, {0}, {0}}, {{40}});
    d.output_register(ROOT, 0xC00, {40}, false, {400, 0});
    Kfd const kfd = optimized(d, optimizer::PLAIN);
    Block const* counter = first_of(kfd, opcode::PCNT);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->statics[0].net_id(), std::optional<std::uint16_t>{41});
    EXPECT_EQ(counter->statics[1].net_id(), std::optional<std::uint16_t>{42});
}

// A folding pass carries the nets over to its new list of blocks rather than building them
// again: after the passes they must be what a rebuild makes.
TEST(Optimizer, FoldingLeavesTheNetsThatARebuildMakes)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Kfd const kfd = folded(random_diagram(seed).diagram);
        EXPECT_TRUE(nets_as_built(kfd)) << "seed " << seed;
    }
    EXPECT_TRUE(nets_as_built(folded(large_random_diagram(3, 1000).diagram)));
}

} // namespace
} // namespace kxapi::test
