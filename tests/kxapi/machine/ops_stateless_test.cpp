// What every operation without state computes, checked through the machine (inputs and outputs
// on nets, one program cycle) and through compile-time folding, which must agree.

#include "machine_rig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using namespace opcode;

// One row: the input words in frame order and the outputs they must give. The tests compare as
// many outputs as the row lists.
struct OpCase {
    Opcode code;
    std::vector<std::uint16_t> inputs;
    std::vector<std::uint16_t> outputs;
};

// The name is dereferenced without a check, so a row must use a known opcode.
void PrintTo(OpCase const& c, std::ostream* out)
{
    *out << *opcode_name(c.code) << " of " << ::testing::PrintToString(c.inputs);
}

// Word k of a sixteen-character text: characters 2k (low byte) and 2k + 1 (high byte).
std::vector<std::uint16_t> text(std::string const& s)
{
    std::vector<std::uint16_t> words(8, 0);
    // at() throws on a text shorter than sixteen characters, and characters after the sixteenth
    // are ignored. In "0000000000001234", characters 12 and 13 are '1' and '2', so word 6 is
    // 0x3231.
    for (unsigned i = 0; i < 16; ++i)
        words[i / 2] |= std::uint16_t(std::uint8_t(s.at(i)) << (i % 2 ? 8 : 0));
    return words;
}

// Appends the final operand to a list of words: the selector after the inputs of COM8 and COM16,
// or the base after the text of ATOI.
std::vector<std::uint16_t> with(std::vector<std::uint16_t> words, std::uint16_t last)
{
    words.push_back(last);
    return words;
}

// Element k is bit k, lowest first: bits(0xA5, 8) gives 1, 0, 1, 0, 0, 1, 0, 1. `n` may be at most
// 32, the width of the pattern, since a longer shift is undefined.
std::vector<std::uint16_t> bits(std::uint32_t pattern, unsigned n)
{
    std::vector<std::uint16_t> v;
    for (unsigned k = 0; k < n; ++k)
        v.push_back((pattern >> k) & 1u);
    return v;
}

// Consecutive values let a selector's result tell which input it took: range(10, 8) is 10 to 17,
// so selector 3 must give 13. Values wrap past 0xFFFF.
std::vector<std::uint16_t> range(std::uint16_t first, unsigned n)
{
    std::vector<std::uint16_t> v;
    for (unsigned k = 0; k < n; ++k)
        v.push_back(std::uint16_t(first + k));
    return v;
}

// clang-format off
const OpCase cases[] = {
    // logic: any non-zero input is true
    {AND, {0, 0}, {0}}, {AND, {1, 0}, {0}}, {AND, {7, 0x8000}, {1}},
    {OR, {0, 0}, {0}}, {OR, {0, 0x100}, {1}}, {OR, {3, 3}, {1}},
    {XOR, {0, 0}, {0}}, {XOR, {5, 0}, {1}}, {XOR, {5, 9}, {0}}, {XOR, {0, 0xFFFF}, {1}},
    {NOT, {0}, {1}}, {NOT, {1}, {0}}, {NOT, {0xFFFF}, {0}},
    // comparisons are unsigned
    {GE, {0xFFFF, 1}, {1}}, {GE, {1, 0xFFFF}, {0}}, {GE, {4, 4}, {1}},
    {GT, {4, 4}, {0}}, {GT, {0x8000, 0x7FFF}, {1}},
    {LE, {4, 4}, {1}}, {LE, {0x8000, 0x7FFF}, {0}},
    {LT, {0, 1}, {1}}, {LT, {0xFFFF, 0}, {0}},
    {EQ, {0x1234, 0x1234}, {1}}, {EQ, {0, 1}, {0}},
    // arithmetic modulo 2^16, division by zero gives all ones
    {ADD, {2, 3}, {5}}, {ADD, {0xFFFF, 2}, {1}},
    {SUB, {3, 5}, {0xFFFE}}, {SUB, {0x8000, 1}, {0x7FFF}},
    {MUL, {300, 300}, {0x5F90}}, {MUL, {0xFFFF, 0xFFFF}, {1}},
    {DIV, {0xFFFE, 2}, {0x7FFF}}, {DIV, {7, 2}, {3}}, {DIV, {7, 0}, {0xFFFF}}, {DIV, {0, 0}, {0xFFFF}},
    {MOD, {0xFFFF, 10}, {5}}, {MOD, {7, 0}, {0xFFFF}}, {MOD, {6, 3}, {0}},
    {DIVI, {17, 5}, {3, 2}}, {DIVI, {0xFFFF, 0x100}, {0xFF, 0xFF}}, {DIVI, {9, 0}, {0xFFFF, 0xFFFF}},
    // bitwise
    {BAND, {0xF0F0, 0x3C3C}, {0x3030}}, {BOR, {0xF0F0, 0x0F01}, {0xFFF1}},
    {BXOR, {0xFFFF, 0x00FF}, {0xFF00}}, {BNOT, {0x00FF}, {0xFF00}}, {BNOT, {0}, {0xFFFF}},
    // shifts count modulo 32, rotations modulo 16
    {SL, {1, 15}, {0x8000}}, {SL, {1, 16}, {0}}, {SL, {1, 31}, {0}}, {SL, {1, 32}, {1}}, {SL, {1, 33}, {2}},
    {SL, {0xFFFF, 4}, {0xFFF0}}, {SL, {5, 0}, {5}},
    {SR, {0x8000, 15}, {1}}, {SR, {0x8000, 16}, {0}}, {SR, {0x8000, 32}, {0x8000}}, {SR, {0x8000, 33}, {0x4000}},
    {RSL, {0x8001, 1}, {3}}, {RSL, {0x8001, 17}, {3}}, {RSL, {0x1234, 16}, {0x1234}}, {RSL, {0x1234, 4}, {0x2341}},
    {RSR, {0x8001, 1}, {0xC000}}, {RSR, {0x1234, 4}, {0x4123}}, {RSR, {0x1234, 0}, {0x1234}},
    // the random sequence
    {RND, {0}, {6927}}, {RND, {1}, {38348}}, {RND, {6927}, {15138}},
    {MOV, {0xBEEF}, {0xBEEF}},
    // bits and words
    {MUX8, bits(0xA5, 8), {0xA5}}, {MUX8, {0, 0, 0, 0, 0, 0, 0, 9}, {0x80}},
    {MUX16, bits(0x8001, 16), {0x8001}}, {MUX16, bits(0xFFFF, 16), {0xFFFF}},
    {DUX8, {0xFFA5}, bits(0xA5, 8)}, {DUX16, {0x8421}, bits(0x8421, 16)},
    // selectors: a selector out of range gives 0
    {COM2, {10, 20, 0}, {10}}, {COM2, {10, 20, 1}, {20}}, {COM2, {10, 20, 2}, {0}},
    {DOM2, {7, 0}, {7, 0}}, {DOM2, {7, 1}, {0, 7}}, {DOM2, {7, 2}, {0, 0}},
    {COM8, with(range(10, 8), 3), {13}}, {COM8, with(range(10, 8), 7), {17}}, {COM8, with(range(10, 8), 8), {0}},
    {COM16, with(range(10, 16), 15), {25}}, {COM16, with(range(10, 16), 16), {0}},
    {COM16, with(range(10, 16), 0xFFFF), {0}},
    // map on a fresh block (its cache holds zeros)
    {MAP, {5, 0, 10, 0, 100}, {50}}, {MAP, {15, 0, 10, 0, 100}, {150}}, {MAP, {7, 0, 10, 1000, 0}, {300}},
    {MAP, {5, 5, 5, 0, 100}, {0xFFFF}}, {MAP, {0, 0, 0, 0, 0}, {0}}, {MAP, {3, 10, 0, 0, 100}, {70}},
    {MAP, {0, 10, 0, 0, 100}, {100}}, {MAP, {20, 10, 0, 0, 100}, {std::uint16_t(-100)}},
    {MAP, {0xFFFF, 0, 0xFFFF, 0, 0xFFFF}, {0xFFFF}}, {MAP, {1, 0, 3, 0, 10}, {3}}, {MAP, {1, 0, 3, 10, 0}, {7}},
    // text conversion
    {ITOA, {1234, 10}, text("0000000000001234")}, {ITOA, {1234, 16}, text("00000000000004D2")},
    {ITOA, {1234, 8}, text("0000000000000000")}, {ITOA, {1234, 2}, text("0000010011010010")},
    {ITOA, {65535, 10}, text("0000000000065535")}, {ITOA, {0xBEEF, 16}, text("000000000000BEEF")},
    {ITOA, {0, 10}, text("0000000000000000")}, {ITOA, {0xFFFF, 2}, text("1111111111111111")},
    {ATOI, with(text("000000000000beef"), 16), {0xBEEF}}, {ATOI, with(text("000000000000BeEf"), 16), {0xBEEF}},
    {ATOI, with(text("00000000000012a4"), 10), {0}}, {ATOI, with(text("0000000000099999"), 10), {34463}},
    {ATOI, with(text("xxxxxxxxxxx01234"), 10), {1234}}, {ATOI, with(text("xxxxxxxxxxxx1234"), 10), {0}},
    {ATOI, with(text("zzzzzzzzzzzzffff"), 16), {0xFFFF}}, {ATOI, with(text("0000000000000g00"), 16), {0}},
    {ATOI, with(text("1000000000000001"), 2), {0x8001}}, {ATOI, with(text("1000000000000002"), 2), {0}},
    {ATOI, with(text("0000000000001234"), 8), {0}},
};
// clang-format on

std::string case_name(::testing::TestParamInfo<OpCase> const& info)
{
    // Many rows share an opcode, so the row's index makes the name unique. Inserting a row
    // therefore renames the tests of all rows after it.
    return std::string(*opcode_name(info.param.code)) + "_" + std::to_string(info.index);
}

// Both tests of this fixture run on the same table, so a row has to hold on the machine and in
// folding alike.
class StatelessOperation : public ::testing::TestWithParam<OpCase> {};

TEST_P(StatelessOperation, MachineComputesOutputsFromInputNets)
{
    OpCase const& c = GetParam();
    // A new machine for each row means that all nets start at 0. MAP depends on it: five zero
    // inputs match its zeroed cache and give 0, whereas after other inputs the same five give
    // 0xFFFF.
    MachineRig rig(single_block_program(c.code));
    // Operations such as MAP keep cells between their outputs and inputs, so the inputs cannot
    // simply be placed after the outputs.
    unsigned const first = first_input_position(c.code);
    for (unsigned i = 0; i < c.inputs.size(); ++i)
        rig.set(frame_net(first + i), c.inputs[i]);
    rig.step_cycle();
    for (unsigned k = 0; k < c.outputs.size(); ++k)
        EXPECT_EQ(rig.get(frame_net(k)), c.outputs[k]) << "output " << k;
}

TEST_P(StatelessOperation, FoldingGivesTheSameOutputs)
{
    OpCase const& c = GetParam();
    // The vector spans all argument registers, not just the outputs of the row. The fill value
    // makes an output that folding did not write differ from an expected 0.
    std::vector<std::uint16_t> out(FBDVM_ARG_REGS_COUNT, 0xAAAA);
    ASSERT_TRUE(sim::fold_block(c.code, 1, c.inputs.data(), out.data()).ok());
    // Cuts off the registers beyond the listed outputs, so that the vectors can be compared whole.
    out.resize(c.outputs.size());
    EXPECT_EQ(out, c.outputs);
}

INSTANTIATE_TEST_SUITE_P(Table, StatelessOperation, ::testing::ValuesIn(cases), case_name);

TEST(StatelessOperation, ItoaThenAtoiGivesBackTheNumber)
{
    // Base 8 is left out: the table expects ITOA to write only '0' characters for it and ATOI to
    // give 0, so a number would not come back.
    for (std::uint16_t base : {2, 10, 16}) {
        // 257 * 255 is 65535, so the steps cover 256 values and include both 0 and 0xFFFF. The
        // counter needs more than 16 bits, or it would wrap before it could pass 0xFFFF and end
        // the loop.
        for (std::uint32_t n = 0; n <= 0xFFFF; n += 257) {
            std::uint16_t in[2] = {std::uint16_t(n), base};
            std::uint16_t words[FBDVM_ARG_REGS_COUNT] = {};
            ASSERT_TRUE(sim::fold_block(ITOA, 1, in, words).ok());
            // ITOA's text fills words 0 to 7. With the base in word 8, the array has the layout of
            // ATOI's inputs.
            words[8] = base;
            std::uint16_t number[FBDVM_ARG_REGS_COUNT] = {};
            ASSERT_TRUE(sim::fold_block(ATOI, 1, words, number).ok());
            ASSERT_EQ(number[0], n) << "base " << base;
        }
    }
}

TEST(StatelessOperation, RndFedBackGivesTheSequence)
{
    // RND reads and writes net 7, so each cycle's result is the next one's input. The net starts
    // at 0, which gives 6927, and 6927 gives 15138, as in the table above.
    MachineRig rig({MAIN, RND, 7, 7, END});
    std::vector<std::uint16_t> sequence;
    for (int cycle = 0; cycle < 4; ++cycle) {
        rig.step_cycle();
        sequence.push_back(rig.get(7));
    }
    EXPECT_EQ(sequence, (std::vector<std::uint16_t>{6927, 15138, 63273, 7764}));
}

} // namespace
} // namespace kxapi::machine_tests
