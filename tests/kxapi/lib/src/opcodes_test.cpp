/*
 * Keeps one expected row per opcode and checks block templates, names, arities and descriptors
 * against it. The whole table drives OpcodeTableTest. A filtered copy, without the opcodes listed
 * as exceptions, drives GeneralRuleTest, which works out the descriptor from the numbers of
 * inputs, statics and outputs. The plain tests at the end guard the table itself, spell out the
 * exceptions and check what happens beyond the last opcode. A new opcode therefore needs a row at
 * its own index and, if its descriptor departs from the rule, an entry among the exceptions.
 */
#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/opcodes.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kxapi;

namespace {

using Types = std::vector<val_t>;
constexpr val_t I = val_t::Int;
constexpr val_t B = val_t::Bit;
// Marks a link whose type is not fixed by the opcode.
constexpr val_t A = val_t::Auto;

Types times(std::size_t n, val_t type)
{
    return Types(n, type);
}

// Takes the first list by value, so appending changes only the local copy. For COM8, eight Auto
// types joined with one Int give nine inputs.
Types join(Types a, Types const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct OpcodeRow {
    // Must equal the row's index in the table, which TableCoversEveryOpcodeInOrder checks.
    Opcode op;
    std::string mnemonic;
    Types inputs;
    Types statics;
    Types outputs;
    // Does not follow from the other columns: DOM8, DOM16 and MAP have statics and are foldable,
    // while JZ has none and is not.
    bool foldable;
    // True for exactly those rows that have Auto among their types: MOV has it, whereas AND, with
    // only Bit, does not.
    bool auto_typed;
    // With o outputs, s statics and i inputs, the general rule gives {o + s, o + s + i, s + i, o}.
    // AND has 1, 0 and 2, hence {1, 3, 2, 1}.
    OpcodeDescriptor descriptor;
};

void PrintTo(OpcodeRow const& row, std::ostream* os)
{
    *os << row.op << " " << row.mnemonic;
}

// clang-format off
std::vector<OpcodeRow> const opcodeTable{
    {0, "LET", {A}, {}, {A}, true, true, {1, 1, 0, 0}},
    {1, "MAIN", {}, {}, {}, false, false, {0, 0, 0, 0}},
    {2, "END", {}, {}, {}, false, false, {0, 0, 0, 0}},
    {3, "AND", {B, B}, {}, {B}, true, false, {1, 3, 2, 1}},
    {4, "OR", {B, B}, {}, {B}, true, false, {1, 3, 2, 1}},
    {5, "GE", {I, I}, {}, {B}, true, false, {1, 3, 2, 1}},
    {6, "DIV", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {7, "MUL", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {8, "XOR", {B, B}, {}, {B}, true, false, {1, 3, 2, 1}},
    {9, "MOD", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {10, "ADD", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {11, "SUB", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {12, "GT", {I, I}, {}, {B}, true, false, {1, 3, 2, 1}},
    {13, "LE", {I, I}, {}, {B}, true, false, {1, 3, 2, 1}},
    {14, "LT", {I, I}, {}, {B}, true, false, {1, 3, 2, 1}},
    {15, "EQ", {I, I}, {}, {B}, true, false, {1, 3, 2, 1}},
    {16, "NOT", {B}, {}, {B}, true, false, {1, 2, 1, 1}},
    {17, "BAND", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {18, "BOR", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {19, "BXOR", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {20, "BNOT", {I}, {}, {I}, true, false, {1, 2, 1, 1}},
    {21, "SL", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {22, "SR", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {23, "TSR", {A, B}, {A}, {A}, false, true, {2, 4, 3, 1}},
    {24, "TRS", {A, B}, {A}, {A}, false, true, {2, 4, 3, 1}},
    {25, "TD", {A, B}, {A}, {A}, false, true, {2, 4, 3, 1}},
    {26, "TT", {A, B}, {A, B}, {A}, false, true, {3, 5, 4, 1}},
    {27, "DLYN", {A, I}, {I}, {A}, false, true, {2, 4, 3, 1}},
    {28, "DLYF", {A, I}, {A, I}, {A}, false, true, {3, 5, 4, 1}},
    {29, "PCNT", {B, B, B}, {I, I}, {I}, false, false, {3, 6, 5, 1}},
    {30, "RFDET", {B}, {B}, {B}, false, false, {2, 3, 2, 1}},
    {31, "PWM", {I, I, B}, {I}, {B}, false, false, {2, 5, 4, 1}},
    {32, "RND", {I}, {}, {I}, true, false, {1, 2, 1, 1}},
    {33, "MUX8", times(8, B), {}, {I}, true, false, {1, 9, 8, 1}},
    {34, "DUX8", {I}, {}, times(8, B), true, false, {8, 9, 1, 8}},
    {35, "MUX16", times(16, B), {}, {I}, true, false, {1, 17, 16, 1}},
    {36, "DUX16", {I}, {}, times(16, B), true, false, {16, 17, 1, 16}},
    {37, "COM2", {A, A, I}, {}, {A}, true, true, {1, 4, 3, 1}},
    {38, "DOM2", {A, I}, {}, {A, A}, true, true, {2, 4, 2, 2}},
    {39, "COM8", join(times(8, A), {I}), {}, {A}, true, true, {1, 10, 1, 9}},
    {40, "DOM8", {A, I}, {I}, times(8, A), true, true, {1, 11, 3, 8}},
    {41, "COM16", join(times(16, A), {I}), {}, {A}, true, true, {1, 18, 1, 17}},
    {42, "DOM16", {A, I}, {I}, times(16, A), true, true, {1, 19, 3, 16}},
    {43, "MOV", {A}, {}, {A}, true, true, {1, 2, 1, 1}},
    {44, "FFDET", {B}, {B}, {B}, false, false, {2, 3, 2, 1}},
    {45, "TJK", {A, B, B}, {A, A, B}, {A}, false, true, {4, 7, 6, 1}},
    {46, "DIVI", {I, I}, {}, {I, I}, true, false, {2, 4, 2, 2}},
    {47, "ITOA", {I, I}, {}, times(8, I), true, false, {8, 10, 2, 8}},
    {48, "ATOI", times(9, I), {}, {I}, true, false, {1, 10, 9, 1}},
    {49, "RSL", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {50, "RSR", {I, I}, {}, {I}, true, false, {1, 3, 2, 1}},
    {51, "BUF", {A}, {A}, {A}, false, true, {2, 3, 2, 1}},
    {52, "MAP", times(5, I), times(6, I), {I}, true, false, {7, 12, 11, 1}},
    {53, "JZ", {B}, {}, {I}, false, false, {0, 1, 1, 1}},
    {54, "DMOV", {A}, {A}, {A}, false, true, {2, 3, 2, 1}},
};
// clang-format on

// The opcodes whose descriptor is not derived from the template by the general rule.
std::set<Opcode> const descriptorExceptions{opcode::LET,   opcode::MAIN, opcode::END,   opcode::COM8,
                                            opcode::COM16, opcode::DOM8, opcode::DOM16, opcode::JZ};

// Filters by opcode and keeps the order of the table. Taking the 8 exceptions out of 55 rows
// leaves the 47 that a later test expects.
std::vector<OpcodeRow> followingTheGeneralRule()
{
    std::vector<OpcodeRow> rows;
    for (OpcodeRow const& row : opcodeTable)
        if (!descriptorExceptions.count(row.op))
            rows.push_back(row);
    return rows;
}

class OpcodeTableTest : public testing::TestWithParam<OpcodeRow> {};
// A separate fixture over the same row type, so that the rule can be run on fewer rows than the
// table checks.
class GeneralRuleTest : public testing::TestWithParam<OpcodeRow> {};

TEST_P(OpcodeTableTest, TemplateMatchesTheTable)
{
    OpcodeRow const& row = GetParam();
    auto block = Block::from_opcode(row.op);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(block->opcode, row.op);
    EXPECT_EQ(block->input_types, row.inputs);
    EXPECT_EQ(block->static_types, row.statics);
    EXPECT_EQ(block->output_types, row.outputs);
    EXPECT_EQ(block->foldable, row.foldable);
    EXPECT_EQ(block->auto_typed, row.auto_typed);
    // No link of a template may be bound yet, so each must print the same as a default Link.
    for (auto const* links : {&block->inputs, &block->statics, &block->outputs})
        for (Link const& link : *links)
            EXPECT_EQ(link.debug_string(), Link{}.debug_string());
    // The link lists are as long as the type lists compared above, so each link has a type at the
    // same index.
    EXPECT_EQ(block->inputs.size(), row.inputs.size());
    EXPECT_EQ(block->statics.size(), row.statics.size());
    EXPECT_EQ(block->outputs.size(), row.outputs.size());
}

TEST_P(OpcodeTableTest, TemplateIsNotBoundToACommand)
{
    auto block = Block::from_opcode(GetParam().op);
    ASSERT_TRUE(block.ok());
    EXPECT_FALSE(block->kfd.has_value());
    EXPECT_EQ(block->id, 0u);
    // The path of a template is a single 0, not an empty list.
    EXPECT_EQ(block->comps, std::vector<std::uint32_t>{0});
    EXPECT_FALSE(block->cycle_move.has_value());
    EXPECT_EQ(block->x, 0);
    EXPECT_EQ(block->y, 0);
    EXPECT_EQ(block->order, 0);
    EXPECT_EQ(block->tag, 0);
    EXPECT_EQ(block->group, BlockGroup::Main);
    // Stays Auto for each opcode, even where the types of all links are fixed.
    EXPECT_EQ(block->val_type, val_t::Auto);
}

TEST_P(OpcodeTableTest, NameArityAndDescriptor)
{
    OpcodeRow const& row = GetParam();
    // The name comes back as an optional, and an empty one compares unequal to a string, so a
    // missing name fails here too.
    EXPECT_EQ(opcode_name(row.op), row.mnemonic);
    auto arity = opcode_arity(row.op);
    ASSERT_TRUE(arity.ok());
    EXPECT_EQ(arity->outputs, row.outputs.size());
    EXPECT_EQ(arity->statics, row.statics.size());
    EXPECT_EQ(arity->inputs, row.inputs.size());
    EXPECT_EQ(opcode_descriptor(row.op), row.descriptor);
}

TEST_P(GeneralRuleTest, DescriptorFollowsFromTheTemplate)
{
    OpcodeRow const& row = GetParam();
    auto const o = static_cast<std::uint8_t>(row.outputs.size());
    auto const s = static_cast<std::uint8_t>(row.statics.size());
    auto const i = static_cast<std::uint8_t>(row.inputs.size());
    // The sums are computed as int, and braces forbid narrowing, hence the casts. TJK has one
    // output, three statics and three inputs, which gives {4, 7, 6, 1}.
    OpcodeDescriptor const rule{static_cast<std::uint8_t>(o + s), static_cast<std::uint8_t>(o + s + i),
                                static_cast<std::uint8_t>(s + i), o};
    EXPECT_EQ(opcode_descriptor(row.op), rule);
}

// The mnemonics become test names, so they must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AllOpcodes, OpcodeTableTest, testing::ValuesIn(opcodeTable),
                         [](auto const& info) { return info.param.mnemonic; });
INSTANTIATE_TEST_SUITE_P(AllButTheExceptions, GeneralRuleTest, testing::ValuesIn(followingTheGeneralRule()),
                         [](auto const& info) { return info.param.mnemonic; });

TEST(Opcodes, GeneralRuleCoversAllButTheEightExceptions)
{
    // A changed count means that an opcode was added or that the set of exceptions grew or shrank.
    EXPECT_EQ(followingTheGeneralRule().size(), 47u);
}

TEST(Opcodes, TableCoversEveryOpcodeInOrder)
{
    // Asserted before the loop, so that a missing or extra row is reported as such and not as a
    // shifted opcode.
    ASSERT_EQ(opcodeTable.size(), std::size_t{opcode::COUNT});
    for (std::size_t i = 0; i < opcodeTable.size(); ++i)
        EXPECT_EQ(opcodeTable[i].op, i);
}

// MAIN and END are not compared here, because without any links the rule gives the same four
// zeros.
TEST(Opcodes, ExceptionsDepartFromTheGeneralRule)
{
    // The exceptions that are not empty: what the rule would give instead.
    EXPECT_EQ(opcode_descriptor(opcode::LET), (OpcodeDescriptor{1, 1, 0, 0}));     // rule: 1, 2, 1, 1
    // For COM8 and COM16 the last two numbers are those of the rule in exchanged order.
    EXPECT_EQ(opcode_descriptor(opcode::COM8), (OpcodeDescriptor{1, 10, 1, 9}));   // rule: 1, 10, 9, 1
    EXPECT_EQ(opcode_descriptor(opcode::COM16), (OpcodeDescriptor{1, 18, 1, 17})); // rule: 1, 18, 17, 1
    // For DOM8 and DOM16 only the first number departs from the rule: 1 instead of outputs plus
    // statics.
    EXPECT_EQ(opcode_descriptor(opcode::DOM8), (OpcodeDescriptor{1, 11, 3, 8}));   // rule: 9, 11, 3, 8
    EXPECT_EQ(opcode_descriptor(opcode::DOM16), (OpcodeDescriptor{1, 19, 3, 16})); // rule: 17, 19, 3, 16
    EXPECT_EQ(opcode_descriptor(opcode::JZ), (OpcodeDescriptor{0, 1, 1, 1}));      // rule: 1, 2, 1, 1
}

TEST(Opcodes, OpcodesAbove54AreParsingErrors)
{
    // 55 is the first value past the table. 0x100 has a low byte of 0, so cutting it to eight bits
    // would turn it into LET.
    for (Opcode op : {Opcode{55}, Opcode{0x100}, Opcode{0xFFFF}}) {
        auto block = Block::from_opcode(op);
        ASSERT_FALSE(block.ok());
        EXPECT_EQ(block.error(), Error::Parsing);
        auto arity = opcode_arity(op);
        ASSERT_FALSE(arity.ok());
        EXPECT_EQ(arity.error(), Error::Parsing);
        // The name and the descriptor report an unknown opcode by an empty optional, whereas the
        // template and the arity return an error.
        EXPECT_FALSE(opcode_name(op).has_value());
        EXPECT_FALSE(opcode_descriptor(op).has_value());
    }
}

TEST(Opcodes, ArityOfDmovAndOfTheMarkers)
{
    // The three numbers of each expected arity are equal, so these checks do not depend on the
    // order of its fields.
    EXPECT_EQ(*opcode_arity(opcode::DMOV), (OpcodeArity{1, 1, 1}));
    EXPECT_EQ(*opcode_arity(opcode::MAIN), (OpcodeArity{0, 0, 0}));
    EXPECT_EQ(*opcode_arity(opcode::END), (OpcodeArity{0, 0, 0}));
}

} // namespace
