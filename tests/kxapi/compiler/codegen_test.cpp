/*
 * Checks how a net list becomes program words, cell addresses and jump distances. Most tests build
 * a diagram, send it through compile_diagram and look at two results: the returned target with its
 * words, ids and tags, and the Kfd, whose blocks and nets the compile has changed. Others run a
 * single step (emit, set_jump_distances or allocate_cells) on a hand-made Kfd to reach limits
 * exactly. A program too large for its target still compiles; the shortage appears only in the
 * separate fit status.
 */
#include "compiled_program.h"
#include "compiler_fixture.h"
#include "sim_runner.h"

#include "kxapi/lib/src/codegen/codegen.h"
#include "kxapi/lib/src/codegen/codegen_steps.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

namespace kxapi::test {
namespace {

using ::testing::ElementsAre;


// The caller supplies kfd because the compile works on it in place: afterwards it holds the blocks
// and net addresses behind the words, which the returned target alone does not show.
Result<codegen::Compiled> compile_diagram(DiagramRecords const& d, std::uint32_t type, std::uint32_t mode,
                                          Kfd& kfd)
{
    kfd = read_level(d);
    return codegen::compile(kfd, type, mode);
}

// Nets 1 and 2 carry the two input registers to the AND, and net 3 carries its result to register
// 0xC00.
DiagramRecords one_and()
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.input_register(ROOT, 0x901, {2});
    d.element(ROOT, opcode::AND, 1, {200, 0}, {{1}, {2}}, {{3}});
    d.output_register(ROOT, 0xC00, {3}, false, {400, 0});
    return d;
}

TEST(Codegen, OptimisedAndReadsAndWritesTheRegistersBetweenMainAndEnd)
{
    Kfd kfd;
    auto compiled = compile_diagram(one_and(), SIMULATION_TARGET, optimizer::OPTIMISED, kfd);
    ASSERT_TRUE(compiled.ok());
    EXPECT_TRUE(compiled->fit.ok());
    // A command is laid out as opcode, output, inputs. The optimised AND names the registers
    // themselves, so neither register copies nor the root's JZ are left and the whole program
    // takes six words.
    EXPECT_THAT(compiled->target.rom,
                ElementsAre(opcode::MAIN, opcode::AND, 0xC00, 0x900, 0x901, opcode::END));
    EXPECT_EQ(compiled->target.opt_level, optimizer::OPTIMISED);
}

TEST(Codegen, PlainProgramKeepsTheRootJzRightAfterMain)
{
    Kfd kfd;
    auto compiled = compile_diagram(one_and(), SIMULATION_TARGET, optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    std::vector<std::uint16_t> const& rom = compiled->target.rom;
    ASSERT_GE(rom.size(), 4u);
    EXPECT_EQ(rom[0], opcode::MAIN);
    EXPECT_EQ(rom[1], 0x6000); // JZ on net 0, inverted: never jumps
    // MAIN and the JZ, then the body, then END.
    EXPECT_EQ(rom[2], rom.size() - 3 - 1);
    EXPECT_EQ(rom.back(), opcode::END);
    // The arrays ids and tags run parallel to rom, with one entry for each word, so a word can be
    // traced back to its record and block number by index.
    EXPECT_EQ(rom.size(), compiled->target.ids.size());
    EXPECT_EQ(rom.size(), compiled->target.tags.size());
}

TEST(Codegen, JumpsOverTheCommandsOfAComposite)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x800, {1}, true);
    d.input_register(ROOT, 0x900, {2});
    std::size_t const c = d.composite(ROOT, {400, 0}, {{2}}, {{3}}, Wire{1});
    d.inner_input(c, 0, 20);
    d.element(c, opcode::BNOT, 9, {0, 0}, {{20}}, {{21}});
    d.inner_output(c, 0, 21);
    d.output_register(ROOT, 0xC00, {3}, false, {800, 0});
    Kfd kfd;
    auto compiled = compile_diagram(d, SIMULATION_TARGET, optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    Block const* inner_jz = nullptr;
    // A block's comps names the composites around it. The root's JZ has only the root there, while
    // the JZ of the inner composite has itself and the root, so a size of 2 picks the right one of
    // the two.
    for (Block const& block : kfd.blocks)
        if (block.is_jz() && block.comps.size() == 2)
            inner_jz = &block;
    ASSERT_NE(inner_jz, nullptr);
    // Its input copy, BNOT and its output copy: three commands of three words.
    EXPECT_EQ(inner_jz->outputs[0].as_const()->val, 9);
}

TEST(Codegen, CopiesTheDmovStateAtTheEndOfTheScan)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.element(ROOT, opcode::DMOV, 4, {200, 0}, {{1}}, {{2}});
    d.output_register(ROOT, 0xC00, {2}, false, {400, 0});
    Kfd kfd;
    auto compiled = compile_diagram(d, SIMULATION_TARGET, optimizer::OPTIMISED, kfd);
    ASSERT_TRUE(compiled.ok());
    // Keeps the index of the last block but one, used below, within the list.
    ASSERT_GE(kfd.blocks.size(), 3u);
    Block const& dmov = *first_of(kfd, opcode::DMOV);
    // The state copy must be the last command before END: it moves the DMOV's static cell into its
    // output cell once the rest of the scan has run.
    Block const& copy = kfd.blocks[kfd.blocks.size() - 2];
    EXPECT_EQ(copy.opcode, opcode::MOV);
    // The copy is filed under number 4, the number the diagram gave the DMOV, while its record id
    // comes from the DMOV's cycle_move.
    EXPECT_EQ(copy.tag, 4);
    EXPECT_EQ(copy.id, dmov.cycle_move->id);
    EXPECT_EQ(copy.inputs[0].as_net()->addr, dmov.statics[0].as_net()->addr);
    EXPECT_EQ(copy.outputs[0].as_net()->addr, dmov.outputs[0].as_net()->addr);
    EXPECT_EQ(kfd.blocks.back().opcode, opcode::END);
}

TEST(Codegen, KeepsTheRegistersOfTheSimulationTargetOutOfAllocation)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x001, {1});
    d.input_register(ROOT, 0x003, {2});
    d.element(ROOT, opcode::ADD, 1, {200, 0}, {{1}, {2}}, {{3}});
    d.element(ROOT, opcode::ADD, 2, {400, 0}, {{3}, {3}}, {{4}});
    d.output_register(ROOT, 0x002, {4}, false, {600, 0});
    Kfd kfd;
    auto compiled = compile_diagram(d, SIMULATION_TARGET, optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    // The diagram occupies registers 1, 2 and 3, so its four nets have to start at cell 4; a net
    // placed lower would share its cell with a register. The cells are sorted because only the set
    // matters here, not which net got which cell.
    std::vector<std::uint16_t> cells;
    for (auto const& entry : kfd.nets)
        cells.push_back(entry.second.addr);
    std::sort(cells.begin(), cells.end());
    EXPECT_THAT(cells, ElementsAre(4, 5, 6, 7));
}

class BitRegister : public ::testing::TestWithParam<std::uint32_t> {};

// The word 5 written to the bit register 0xA00 and to the word register 0xC01; 0xA00 read back into
// the word register 0xC00 on the next scan. The controller keeps a bit there, and so does the
// simulation target's program given that controller's bit registers.
TEST_P(BitRegister, KeepsABitOfAWordWrittenToIt)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.input_register(ROOT, 0xA00, {2}, true, {0, 65});
    d.output_register(ROOT, 0xA00, {1}, true, {400, 0});
    d.output_register(ROOT, 0xC01, {1}, false, {400, 65});
    d.output_register(ROOT, 0xC00, {2}, false, {400, 130});
    CompiledProgram const compiled = compile_records(d.records(), GetParam(), optimizer::PLAIN);
    ASSERT_TRUE(compiled.ok);
    // The list must be given before the program runs, as the simulation target has to treat the
    // registers the way controller 10 does. On target 10 itself the step is not needed.
    if (GetParam() == SIMULATION_TARGET)
        compiled.target->keep_bit_registers_of(10, {0x900, 0xA00, 0xC01, 0xC00});
    std::string failure;
    OutputTrace const trace = run_program(*compiled.target, {{0x900, false}},
                                          {{0xA00, true}, {0xC01, false}, {0xC00, false}}, {{{5}, {5}}, {1, 1}},
                                          failure);
    EXPECT_EQ(failure, "");
    // The columns are 0xA00, 0xC01 and 0xC00. Writing 5 leaves 1 in the bit register but 5 in the
    // word register. In the first scan 0xC00 still shows 0, because the read of 0xA00 lags one
    // scan behind; in the second it shows 1, not 5.
    EXPECT_EQ(trace, (OutputTrace{{1, 5, 0}, {1, 5, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Targets, BitRegister, ::testing::Values(SIMULATION_TARGET, 10u),
                         [](auto const& info) { return "Target" + std::to_string(info.param); });

// A program of an unknown target is refused, and one whose register lies beyond the machine's 4096
// cells, on every target; the register of the last cell compiles.
struct RegisterCase {
    char const* name;
    std::uint32_t target;
    // Cells count from 0, so 0xFFF (4095) is the last of the 4096 and 0x1000 the first one beyond.
    std::uint16_t address;
    // None: the program compiles.
    std::optional<Error> error;
};

class RegisterBound : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterBound, ProgramCompilesOrEndsWithItsError)
{
    DiagramRecords d;
    d.input_register(ROOT, GetParam().address, {1});
    d.element(ROOT, opcode::NOT, 1, {200, 0}, {{1}}, {{2}});
    d.output_register(ROOT, 0xC00, {2}, false, {400, 0});
    Kfd kfd;
    auto compiled = compile_diagram(d, GetParam().target, optimizer::OPTIMISED, kfd);
    if (!GetParam().error) {
        ASSERT_TRUE(compiled.ok()) << error_name(compiled.error());
        // The optimised NOT reads the register directly, so its address must turn up as a word of
        // the program.
        EXPECT_THAT(compiled->target.rom, ::testing::Contains(GetParam().address));
        return;
    }
    ASSERT_FALSE(compiled.ok());
    EXPECT_EQ(compiled.error(), *GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisterBound,
                         ::testing::Values(RegisterCase{"UnknownTarget", 22, 0x900, Error::Compile},
                                           RegisterCase{"Register4095", 17, 0xFFF, std::nullopt},
                                           RegisterCase{"RegisterAbove4095", 17, 0x1000, Error::Overflow},
                                           RegisterCase{"Register4095OnAController", 10, 0xFFF, std::nullopt},
                                           RegisterCase{"RegisterAbove4095OnAController", 10, 0x2005,
                                                        Error::Overflow}),
                         [](auto const& info) { return std::string(info.param.name); });

// The compile entry files every word under the net-list record of its block in a table of 16-bit
// entries: a block of the last record such a table can name is written, one of the record after it
// refused before a word is written.
struct BlockRecordCase {
    char const* name;
    std::uint32_t record;
    bool written;
};

class BlockRecordBound : public ::testing::TestWithParam<BlockRecordCase> {};

TEST_P(BlockRecordBound, IsWrittenUpToTheLastRecordASixteenBitEntryNames)
{
    auto end = Block::from_opcode(opcode::END);
    ASSERT_TRUE(end.ok());
    // The id of a block is wider than a table entry: cut to 16 bits, 65536 would become 0 and the
    // word would be filed under record 0.
    end->id = GetParam().record;
    Kfd kfd;
    kfd.blocks.push_back(std::move(*end));
    target::Target target = *target::Target::create(SIMULATION_TARGET);
    // Taken before emit so that a refusal can be shown to have added no words, not even part of
    // the block.
    std::size_t const before = target.rom.size();
    Status const emitted = codegen::emit(kfd, target);
    if (GetParam().written) {
        ASSERT_TRUE(emitted.ok()) << error_name(emitted.error());
        // END is a single word, so writing it adds exactly one id.
        EXPECT_THAT(target.ids, ElementsAre(GetParam().record));
        return;
    }
    ASSERT_FALSE(emitted.ok());
    EXPECT_EQ(emitted.error(), Error::Overflow);
    EXPECT_EQ(target.rom.size(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockRecordBound,
                         ::testing::Values(BlockRecordCase{"Record1", 1, true},
                                           BlockRecordCase{"Record65535", 65535, true},
                                           BlockRecordCase{"Record65536", 65536, false}),
                         [](auto const& info) { return std::string(info.param.name); });

// Jumps are 16-bit: the word after a composite's last may be word 0xFFFF of the program, no later
// one. The composite (record 5 in the root 1) holds its JZ and an AND of `inputs` inputs; END
// closes it.
struct JumpEndCase {
    char const* name;
    std::size_t inputs;
    std::optional<std::uint16_t> distance; // none: refused
};

class JumpEnd : public ::testing::TestWithParam<JumpEndCase> {};

TEST_P(JumpEnd, IsSetUpToTheLastWordAJumpReaches)
{
    Kfd kfd;
    auto enable = Block::from_opcode(opcode::JZ);
    auto command = Block::from_opcode(opcode::AND);
    auto end = Block::from_opcode(opcode::END);
    ASSERT_TRUE(enable.ok() && command.ok() && end.ok());
    // Both blocks list composite 5 and the root 1 around it, so the JZ and the AND belong
    // together. END gets no list and so marks the first word outside the composite.
    enable->comps = {5, 1};
    command->comps = {5, 1};
    // Only the number of inputs matters, as it sets the command's length; the links stay empty.
    // Two inputs make 4 words, which is the distance expected.
    command->inputs.assign(GetParam().inputs, Link{});
    kfd.blocks = {*enable, *command, *end};
    Status const set = codegen::set_jump_distances(kfd);
    // With 0xFFFF - 4 inputs the AND has 0xFFFD words, and starting at word 2 it leaves END at
    // word 0xFFFF. One input more puts END at word 0x10000. The distance would then be 0xFFFE,
    // which still fits 16 bits, so the limit is on the position reached and not on the distance.
    if (!GetParam().distance) {
        ASSERT_FALSE(set.ok());
        EXPECT_EQ(set.error(), Error::Overflow);
        return;
    }
    ASSERT_TRUE(set.ok()) << error_name(set.error());
    ASSERT_NE(kfd.blocks[0].outputs[0].as_const(), nullptr);
    EXPECT_EQ(kfd.blocks[0].outputs[0].as_const()->val, *GetParam().distance);
}

// The JZ takes words 0 and 1, the AND 2 + inputs words from word 2 on.
INSTANTIATE_TEST_SUITE_P(Cases, JumpEnd,
                         ::testing::Values(JumpEndCase{"TwoInputs", 2, std::uint16_t{4}},
                                           JumpEndCase{"EndingBeforeWord0xFFFF", 0xFFFF - 4, std::uint16_t{0xFFFD}},
                                           JumpEndCase{"EndingBeyond", 0xFFFF - 3, std::nullopt}),
                         [](auto const& info) { return std::string(info.param.name); });

// A block's number is a 16-bit field of its record: every number, the largest one too, compiles
// and is filed with the block's words.
class BlockNumber : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(BlockNumber, CompilesAndTagsTheBlocksWords)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    d.input_register(ROOT, 0x901, {2});
    d.element(ROOT, opcode::AND, GetParam(), {200, 0}, {{1}, {2}}, {{3}});
    d.output_register(ROOT, 0xC00, {3}, false, {400, 0});
    Kfd kfd;
    auto compiled = compile_diagram(d, SIMULATION_TARGET, optimizer::OPTIMISED, kfd);
    ASSERT_TRUE(compiled.ok()) << error_name(compiled.error());
    EXPECT_THAT(compiled->target.rom, ElementsAre(opcode::MAIN, opcode::AND, 0xC00, 0x900, 0x901, opcode::END));
    // The four words of the AND carry its number, while MAIN and END belong to no numbered block
    // and carry 0. The values 0x8000 and 0xFFFF would turn negative if a signed 16-bit type were
    // used on the way.
    EXPECT_THAT(compiled->target.tags, ElementsAre(0, GetParam(), GetParam(), GetParam(), GetParam(), 0));
}

INSTANTIATE_TEST_SUITE_P(Numbers, BlockNumber, ::testing::Values(1, 0x7FFF, 0x8000, 0xFFFF),
                         [](auto const& info) { return std::to_string(info.param); });

// A level holding only a net table, for the cell allocation.
Kfd nets_only(std::uint16_t bit_nets, std::uint16_t word_nets)
{
    // Bit nets are numbered from 1 and word nets from 1000, so the two groups stay apart as long
    // as there are fewer than 1000 bit nets.
    Kfd kfd;
    for (std::uint16_t n = 1; n <= bit_nets; ++n)
        kfd.nets[n].val_type = val_t::Bit;
    for (std::uint16_t n = 0; n < word_nets; ++n)
        kfd.nets[static_cast<std::uint16_t>(1000 + n)].val_type = val_t::Int;
    return kfd;
}

TEST(CellAllocation, BitNetsOverflowIntoSpareWordCells)
{
    target::Target target = *target::Target::create(0); // 512 bit cells, 255 word cells
    Kfd kfd = nets_only(514, 10);
    ASSERT_TRUE(codegen::allocate_cells(kfd, target).ok());
    // Net 512 takes the last of the 512 bit cells. Nets 513 and 514 move on to word cells 1 and 2
    // ahead of the word nets, the first of which then gets cell 3. That makes 2 + 10 = 12 word
    // cells used of 255.
    EXPECT_EQ(kfd.nets.at(512).addr, 0x3FF);
    EXPECT_EQ(kfd.nets.at(513).addr, 0x001);
    EXPECT_EQ(kfd.nets.at(514).addr, 0x002);
    EXPECT_EQ(kfd.nets.at(1000).addr, 0x003);
    EXPECT_EQ(target.bit_space.free(), 0);
    EXPECT_EQ(target.int_space.free(), 255 - 12);
}

TEST(CellAllocation, BitNetsWithoutSpareWordCellsRunOutOfRam)
{
    target::Target target = *target::Target::create(0);
    // One bit net too many, while the 255 word nets need all 255 word cells, so there is no spare
    // cell to move it to.
    Kfd kfd = nets_only(513, 255);
    ASSERT_TRUE(codegen::allocate_cells(kfd, target).ok());
    // Running out is not an error of this step: the net without a cell has address 0, and the free
    // count drops to -1 to record the shortage.
    EXPECT_EQ(kfd.nets.at(513).addr, 0);
    EXPECT_EQ(target.bit_space.free(), -1);
    EXPECT_EQ(target.int_space.free(), 0);
}

// MAIN, the root's JZ, the register copy, `nots` NOTs of three words each, END; a constant adds
// two words.
DiagramRecords program_of_words(int nots, bool with_constant)
{
    // The NOTs all read net 1, so their number changes the program's length without adding input
    // registers.
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    for (int k = 0; k < nots; ++k)
        d.element(ROOT, opcode::NOT, static_cast<std::uint16_t>(k + 1), {0, 0}, {{1}}, {{0}});
    if (with_constant)
        d.constant(ROOT, 9, {2});
    return d;
}

struct RomCase {
    char const* name;
    int nots;
    bool with_constant;
    // Expected length in words, checked for the oversized program as well: generation does not
    // stop at the end of the ROM.
    std::size_t words;
    bool fits;
};

class RomSize : public ::testing::TestWithParam<RomCase> {};

TEST_P(RomSize, ReportsAProgramLongerThanTheRomWithItsWords)
{
    Kfd kfd;
    auto compiled = compile_diagram(program_of_words(GetParam().nots, GetParam().with_constant), 0,
                                    optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    EXPECT_EQ(compiled->target.rom.size(), GetParam().words);
    EXPECT_EQ(compiled->fit.ok(), GetParam().fits);
    if (!GetParam().fits) {
        EXPECT_EQ(compiled->fit.error(), Error::LowROM);
    }
}

// MAIN, the JZ, the copy and END take 1 + 2 + 3 + 1 = 7 words. With 509 NOTs and the constant that
// gives 7 + 1527 + 2 = 1536, which just fits; with 510 NOTs and no constant it gives 7 + 1530 =
// 1537.
INSTANTIATE_TEST_SUITE_P(Sizes, RomSize,
                         ::testing::Values(RomCase{"Exactly1536", 509, true, 1536, true},
                                           RomCase{"OneWordLonger", 510, false, 1537, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Codegen, ReportsRomBeforeRam)
{
    // Type 13 has neither ROM nor cells.
    Kfd kfd;
    auto compiled = compile_diagram(one_and(), 13, optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    // Shows that the cells are short too; without this, the LowROM below would say nothing about
    // which shortage is reported first.
    EXPECT_LT(compiled->target.int_space.free(), 0);
    ASSERT_FALSE(compiled->fit.ok());
    EXPECT_EQ(compiled->fit.error(), Error::LowROM);
}

TEST(Codegen, ReportsRamWhenOnlyTheCellsRunOut)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    // The outputs are nets 2 to 301, which together with net 1 need 301 word cells where 255
    // exist. The program has 7 + 300 * 3 = 907 words and fits the 1536 words of ROM, so RAM is the
    // only shortage.
    for (std::uint16_t k = 0; k < 300; ++k)
        d.element(ROOT, opcode::BNOT, static_cast<std::uint16_t>(k + 1), {0, 0}, {{1}},
                  {{static_cast<std::uint16_t>(k + 2)}});
    Kfd kfd;
    auto compiled = compile_diagram(d, 0, optimizer::PLAIN, kfd);
    ASSERT_TRUE(compiled.ok());
    ASSERT_FALSE(compiled->fit.ok());
    EXPECT_EQ(compiled->fit.error(), Error::LowRAM);
    EXPECT_EQ(compiled->target.int_space.free(), 255 - 301);
}

} // namespace
} // namespace kxapi::test
