/*
 * Feeds raw 16-bit words to the program word decoder and compares the answers with tables of
 * expected values. One table covers whole program words: their kind, the opcode they stand for
 * and, for JZ and LET words, the operand bits they keep. The other covers operand words, which
 * split into a net number and an inversion bit. Rows print as their hex word, so a failure names
 * the input that caused it.
 */
#include "kxapi/lib/src/program_word.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kxapi;
using namespace kxapi::program_word;

namespace {

struct WordRow {
    std::uint16_t word;
    WordKind kind;
    std::optional<Opcode> template_op;
    std::uint16_t kept; // the net and inversion a JZ or LET word keeps
};

void PrintTo(WordRow const& row, std::ostream* os)
{
    *os << std::hex << "0x" << row.word;
}

class ProgramWordTest : public testing::TestWithParam<WordRow> {};

TEST_P(ProgramWordTest, KindTemplateAndKeptOperand)
{
    WordRow const& row = GetParam();
    EXPECT_EQ(kind_of(row.word), row.kind);
    EXPECT_EQ(template_opcode(row.word), row.template_op);
    // The kept column is checked only for JZ and LET rows; the 0 elsewhere is filler. The bits
    // kept are those under the mask 0x2FFF, so 0x6001 gives 0x2001 and 0x7FFF loses bits 12 and 14
    // to give 0x2FFF.
    if (row.kind == WordKind::Jz || row.kind == WordKind::Let) {
        EXPECT_EQ(jz_let_operand(row.word), row.kept);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, ProgramWordTest, testing::Values(
    WordRow{0x0000, WordKind::Opcode, opcode::LET, 0},
    WordRow{0x0001, WordKind::Opcode, opcode::MAIN, 0},
    WordRow{0x0036, WordKind::Opcode, opcode::DMOV, 0},       // 54, the last opcode
    WordRow{0x0037, WordKind::Invalid, std::nullopt, 0},      // 55
    WordRow{0x3FFF, WordKind::Invalid, std::nullopt, 0},
    WordRow{0x4000, WordKind::Jz, opcode::JZ, 0x0000},        // JZ on net 0: always jumps
    WordRow{0x6001, WordKind::Jz, opcode::JZ, 0x2001},        // inverted net 1
    WordRow{0x5001, WordKind::Jz, opcode::JZ, 0x0001},        // bit 12 is dropped
    WordRow{0x7FFF, WordKind::Jz, opcode::JZ, 0x2FFF},
    WordRow{0x8000, WordKind::Let, opcode::LET, 0x0000},      // LET to net 0: the write is dropped
    WordRow{0x8007, WordKind::Let, opcode::LET, 0x0007},
    WordRow{0xA005, WordKind::Let, opcode::LET, 0x2005},
    WordRow{0xBFFF, WordKind::Let, opcode::LET, 0x2FFF},
    WordRow{0xC000, WordKind::Invalid, std::nullopt, 0},
    WordRow{0xFFFF, WordKind::Invalid, std::nullopt, 0}));
// clang-format on

struct OperandRow {
    std::uint16_t word;
    std::uint16_t net;
    bool inverted;
};

void PrintTo(OperandRow const& row, std::ostream* os)
{
    *os << std::hex << "0x" << row.word;
}

class OperandWordTest : public testing::TestWithParam<OperandRow> {};

TEST_P(OperandWordTest, NetAndInversion)
{
    EXPECT_EQ(operand_net(GetParam().word), GetParam().net);
    // Bit 13 alone decides inversion: 0xF005 has it set and reads as inverted net 5, while 0xD005
    // has it clear and reads as plain net 5.
    EXPECT_EQ(operand_inverted(GetParam().word), GetParam().inverted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bits, OperandWordTest, testing::Values(
    OperandRow{0x0000, 0, false},
    OperandRow{0x0FFF, 4095, false},
    OperandRow{0x2005, 5, true},
    OperandRow{0x1FFF, 4095, false},   // bit 12 carries nothing
    OperandRow{0xD005, 5, false},      // bits 12, 14 and 15 carry nothing
    OperandRow{0xF005, 5, true}));
// clang-format on

} // namespace
