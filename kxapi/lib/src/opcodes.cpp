#include "kxapi/lib/src/opcodes.h"

#include <array>

namespace kxapi {

namespace {

constexpr bool yes = true;
constexpr bool no = false;

// clang-format off
constexpr std::array<OpcodeTemplate, opcode::COUNT> templates{{
    // mnemonic  inputs               statics   outputs              foldable auto_typed descriptor
    {"LET",   "A",                  "",       "A",                  yes, yes, {1, 1, 0, 0}},
    {"MAIN",  "",                   "",       "",                   no,  no,  {0, 0, 0, 0}},
    {"END",   "",                   "",       "",                   no,  no,  {0, 0, 0, 0}},
    {"AND",   "BB",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"OR",    "BB",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"GE",    "II",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"DIV",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"MUL",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"XOR",   "BB",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"MOD",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"ADD",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"SUB",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"GT",    "II",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"LE",    "II",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"LT",    "II",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"EQ",    "II",                 "",       "B",                  yes, no,  {1, 3, 2, 1}},
    {"NOT",   "B",                  "",       "B",                  yes, no,  {1, 2, 1, 1}},
    {"BAND",  "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"BOR",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"BXOR",  "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"BNOT",  "I",                  "",       "I",                  yes, no,  {1, 2, 1, 1}},
    {"SL",    "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"SR",    "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"TSR",   "AB",                 "A",      "A",                  no,  yes, {2, 4, 3, 1}},
    {"TRS",   "AB",                 "A",      "A",                  no,  yes, {2, 4, 3, 1}},
    {"TD",    "AB",                 "A",      "A",                  no,  yes, {2, 4, 3, 1}},
    {"TT",    "AB",                 "AB",     "A",                  no,  yes, {3, 5, 4, 1}},
    {"DLYN",  "AI",                 "I",      "A",                  no,  yes, {2, 4, 3, 1}},
    {"DLYF",  "AI",                 "AI",     "A",                  no,  yes, {3, 5, 4, 1}},
    {"PCNT",  "BBB",                "II",     "I",                  no,  no,  {3, 6, 5, 1}},
    {"RFDET", "B",                  "B",      "B",                  no,  no,  {2, 3, 2, 1}},
    {"PWM",   "IIB",                "I",      "B",                  no,  no,  {2, 5, 4, 1}},
    {"RND",   "I",                  "",       "I",                  yes, no,  {1, 2, 1, 1}},
    {"MUX8",  "BBBBBBBB",           "",       "I",                  yes, no,  {1, 9, 8, 1}},
    {"DUX8",  "I",                  "",       "BBBBBBBB",           yes, no,  {8, 9, 1, 8}},
    {"MUX16", "BBBBBBBBBBBBBBBB",   "",       "I",                  yes, no,  {1, 17, 16, 1}},
    {"DUX16", "I",                  "",       "BBBBBBBBBBBBBBBB",   yes, no,  {16, 17, 1, 16}},
    {"COM2",  "AAI",                "",       "A",                  yes, yes, {1, 4, 3, 1}},
    {"DOM2",  "AI",                 "",       "AA",                 yes, yes, {2, 4, 2, 2}},
    {"COM8",  "AAAAAAAAI",          "",       "A",                  yes, yes, {1, 10, 1, 9}},
    {"DOM8",  "AI",                 "I",      "AAAAAAAA",           yes, yes, {1, 11, 3, 8}},
    {"COM16", "AAAAAAAAAAAAAAAAI",  "",       "A",                  yes, yes, {1, 18, 1, 17}},
    {"DOM16", "AI",                 "I",      "AAAAAAAAAAAAAAAA",   yes, yes, {1, 19, 3, 16}},
    {"MOV",   "A",                  "",       "A",                  yes, yes, {1, 2, 1, 1}},
    {"FFDET", "B",                  "B",      "B",                  no,  no,  {2, 3, 2, 1}},
    {"TJK",   "ABB",                "AAB",    "A",                  no,  yes, {4, 7, 6, 1}},
    {"DIVI",  "II",                 "",       "II",                 yes, no,  {2, 4, 2, 2}},
    {"ITOA",  "II",                 "",       "IIIIIIII",           yes, no,  {8, 10, 2, 8}},
    {"ATOI",  "IIIIIIIII",          "",       "I",                  yes, no,  {1, 10, 9, 1}},
    {"RSL",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"RSR",   "II",                 "",       "I",                  yes, no,  {1, 3, 2, 1}},
    {"BUF",   "A",                  "A",      "A",                  no,  yes, {2, 3, 2, 1}},
    {"MAP",   "IIIII",              "IIIIII", "I",                  yes, no,  {7, 12, 11, 1}},
    {"JZ",    "B",                  "",       "I",                  no,  no,  {0, 1, 1, 1}},
    {"DMOV",  "A",                  "A",      "A",                  no,  yes, {2, 3, 2, 1}},
}};
// clang-format on

} // namespace

OpcodeTemplate const* opcode_template(Opcode op)
{
    return op < templates.size() ? &templates[op] : nullptr;
}

val_t pin_val_t(char letter)
{
    switch (letter) {
    case 'I':
        return val_t::Int;
    case 'B':
        return val_t::Bit;
    default:
        return val_t::Auto;
    }
}

std::string_view val_t_name(val_t type)
{
    switch (type) {
    case val_t::Int:
        return "Int";
    case val_t::Bit:
        return "Bit";
    case val_t::Auto:
        break;
    }
    return "Auto";
}

std::optional<std::string_view> opcode_name(Opcode op)
{
    if (OpcodeTemplate const* row = opcode_template(op))
        return row->mnemonic;
    return std::nullopt;
}

Result<OpcodeArity> opcode_arity(Opcode op)
{
    OpcodeTemplate const* row = opcode_template(op);
    if (!row)
        return Error::Parsing;
    return OpcodeArity{static_cast<std::uint32_t>(row->outputs.size()),
                       static_cast<std::uint32_t>(row->statics.size()),
                       static_cast<std::uint32_t>(row->inputs.size())};
}

std::optional<OpcodeDescriptor> opcode_descriptor(Opcode op)
{
    if (OpcodeTemplate const* row = opcode_template(op))
        return row->descriptor;
    return std::nullopt;
}

} // namespace kxapi
