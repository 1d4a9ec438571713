#include "compiled_program.h"
#include "compiler_fixture.h"
#include "random_diagram.h"
#include "sim_runner.h"

#include "../lib/src/net_checks.h"

#include "kxapi/lib/src/optimizer/optimizer_steps.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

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
    std::vector<std::uint16_t> order; // the blocks by number
    bool merged;
};

class CopyMerge : public ::testing::TestWithParam<CopyCase> {};

// NOT 1 drives net 2, MOV 3 copies it to net 3, NOT 2 reads net 3. Standing between the source
// and the copy, the reader sees the copy of the previous scan, so the copy must stay; so must a
// copy that runs before its source, as a loop cut there has it: its reader after the source sees
// the source's value of the previous scan.
TEST_P(CopyMerge, LetsReadersAfterTheCopyReadTheSource)
{
    DiagramRecords d;
    for (std::uint16_t number : GetParam().order) {
        if (number == 1)
            d.element(ROOT, opcode::NOT, 1, {}, {{1}}, {{2}});
        else if (number == 2)
            d.element(ROOT, opcode::NOT, 2, {}, {{3}}, {{4}});
        else
            d.element(ROOT, opcode::MOV, 3, {}, {{2}}, {{3}});
    }
    d.input_register(ROOT, 0x900, {1});
    d.output_register(ROOT, 0xC00, {4});
    Kfd kfd = level_in_record_order(d);
    ASSERT_TRUE(optimizer::remove_copies(kfd).ok());
    EXPECT_EQ(block_tagged(kfd, 3).is_null(), GetParam().merged);
    auto const read = block_tagged(kfd, 2).inputs[0].net_id();
    EXPECT_EQ(read, std::optional<std::uint16_t>(GetParam().merged ? 2 : 3));
}

INSTANTIATE_TEST_SUITE_P(Readers, CopyMerge,
                         ::testing::Values(CopyCase{"ReaderAfterCopy", {1, 3, 2}, true},
                                           CopyCase{"ReaderBetween", {1, 2, 3}, false},
                                           CopyCase{"SourceAfterCopy", {3, 1, 2}, false}),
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

// Diagrams whose input registers read back output registers they write, or that write one
// register twice. Each scan the plain program reads a register where its input register stands
// and writes it where its output register stands; the optimised one may let blocks read and
// write registers directly only where they see and leave the same values.
struct ReadBackCase {
    char const* name;
    std::function<DiagramRecords()> diagram;
};

class RegisterOrder : public ::testing::TestWithParam<ReadBackCase> {};

constexpr std::uint16_t IN = 0x900;
constexpr std::uint16_t X = 0xC00;
constexpr std::uint16_t Y = 0xC01;

OutputTrace run_compiled(DiagramRecords const& d, std::uint32_t target, std::uint32_t mode)
{
    std::vector<RegisterAddress> const inputs{{IN, false}, {static_cast<std::uint16_t>(IN + 1), false}};
    std::vector<RegisterAddress> const outputs{{X, false}, {Y, false}};
    InputSchedule const schedule{{{0, 3}, {5, 3}, {0, 2}, {7, 0}, {7, 7}}, {10, 10, 10, 10, 10}};
    CompiledProgram const compiled = compile_records(d.records(), target, mode);
    EXPECT_TRUE(compiled.ok) << "error " << compiled.error_code;
    if (!compiled.ok)
        return {};
    std::string failure;
    OutputTrace const trace = run_program(*compiled.target, inputs, outputs, schedule, failure);
    EXPECT_EQ(failure, "");
    return trace;
}

TEST_P(RegisterOrder, OptimisedProgramSeesWhatThePlainOneSees)
{
    DiagramRecords const d = GetParam().diagram();
    for (std::uint32_t target : {SIMULATION_TARGET, 10u})
        EXPECT_EQ(run_compiled(d, target, optimizer::OPTIMISED), run_compiled(d, target, optimizer::PLAIN))
            << "target " << target;
}

// X is read back into net 1 and written from NOT 1; ADD 2 after NOT 1 shows in Y what was read.
DiagramRecords copied_write_before_the_read(bool inverted_read)
{
    DiagramRecords d;
    d.input_register(ROOT, X, {1, inverted_read}, false, {0, 0});
    d.input_register(ROOT, IN, {2}, false, {0, 65});
    d.input_register(ROOT, static_cast<std::uint16_t>(IN + 1), {5}, false, {0, 130});
    d.element(ROOT, opcode::NOT, 1, {200, 0}, {{2}}, {{3}});
    d.element(ROOT, opcode::ADD, 2, {400, 0}, {{1}, {5}}, {{4}});
    d.output_register(ROOT, X, {3}, false, {600, 0});
    d.output_register(ROOT, Y, {4}, false, {600, 65});
    return d;
}

// NOT 1 at the top computes what the end of the scan writes to X; a composite in between reads X.
DiagramRecords write_before_a_read_in_a_composite()
{
    DiagramRecords d;
    d.input_register(ROOT, IN, {2});
    d.element(ROOT, opcode::NOT, 1, {0, 0}, {{2}}, {{3}});
    std::size_t const c = d.composite(ROOT, {200, 0}, {}, {});
    d.input_register(c, X, {20});
    d.output_register(c, Y, {20});
    d.output_register(ROOT, X, {3}, false, {400, 0});
    return d;
}

// A constant written to X, which is read back before it is written.
DiagramRecords constant_read_back()
{
    DiagramRecords d;
    d.input_register(ROOT, X, {2}, false, {0, 0});
    d.constant(ROOT, 5, {1}, {0, 65});
    d.output_register(ROOT, X, {1}, false, {400, 0});
    d.output_register(ROOT, Y, {2}, false, {400, 65});
    return d;
}

// A constant written to X by a composite at the top, X read back by a composite below it and
// written again from IN by a third: the constant must be written in every scan, not once before
// the first, or the reader sees the last scan's IN.
DiagramRecords constant_written_again_below_a_read()
{
    DiagramRecords d;
    std::size_t const first = d.composite(ROOT, {0, 0}, {}, {});
    d.constant(first, 5, {10});
    d.output_register(first, X, {10});
    std::size_t const reader = d.composite(ROOT, {0, 130}, {}, {});
    d.input_register(reader, X, {20});
    d.output_register(reader, Y, {20});
    std::size_t const writer = d.composite(ROOT, {0, 260}, {}, {});
    d.input_register(writer, IN, {30});
    d.output_register(writer, X, {30});
    return d;
}

// DIVI 1 and DIVI 2 divide alike; 1 gives its remainder to a register of its own, 2 its
// quotient to X. A composite between them reads X.
DiagramRecords equal_blocks_around_a_read()
{
    DiagramRecords d;
    d.input_register(ROOT, IN, {1});
    d.input_register(ROOT, static_cast<std::uint16_t>(IN + 1), {2}, false, {0, 65});
    d.element(ROOT, opcode::DIVI, 1, {0, 130}, {{1}, {2}}, {{0}, {3}});
    std::size_t const c = d.composite(ROOT, {200, 130}, {}, {});
    d.input_register(c, X, {20});
    d.output_register(c, Y, {20});
    d.element(ROOT, opcode::DIVI, 2, {400, 130}, {{1}, {2}}, {{4}, {0}});
    d.output_register(ROOT, X, {4}, false, {600, 130});
    d.output_register(ROOT, 0xC02, {3}, false, {600, 195});
    return d;
}

// Inside a composite (the top level has one writer per register) X is written twice, from
// bit 5 and then from bit 2 of IN, by DUX8 1 alone or by DUX8 1 and an equal DUX8 2.
DiagramRecords one_register_written_twice(bool two_blocks)
{
    DiagramRecords d;
    std::size_t const c = d.composite(ROOT, {0, 0}, {}, {});
    d.input_register(c, IN, {20});
    std::vector<Wire> bits(8);
    bits[5] = {25};
    if (two_blocks) {
        d.element(c, opcode::DUX8, 1, {200, 0}, {{20}}, bits);
        bits[5] = {};
    }
    bits[2] = {22};
    d.element(c, opcode::DUX8, 2, {200, 65}, {{20}}, bits);
    d.output_register(c, X, {25}, false, {400, 0});
    d.output_register(c, X, {22}, false, {400, 65});
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterOrder,
    ::testing::Values(ReadBackCase{"WrittenBeforeTheCopyIsRead", [] { return copied_write_before_the_read(false); }},
                      ReadBackCase{"WrittenBeforeTheInvertedCopyIsRead",
                                   [] { return copied_write_before_the_read(true); }},
                      ReadBackCase{"WriteMovedBeforeACompositeReadsIt", write_before_a_read_in_a_composite},
                      ReadBackCase{"ConstantReadBackBeforeItIsWritten", constant_read_back},
                      ReadBackCase{"ConstantWrittenAgainBelowARead", constant_written_again_below_a_read},
                      ReadBackCase{"EqualBlocksAroundARead", equal_blocks_around_a_read},
                      ReadBackCase{"WrittenTwiceFromOneBlock", [] { return one_register_written_twice(false); }},
                      ReadBackCase{"WrittenTwiceFromEqualBlocks", [] { return one_register_written_twice(true); }}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
} // namespace kxapi::test
