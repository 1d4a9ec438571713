#pragma once

#include "kxapi/lib/src/result.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kxapi {

// The operation of a function block and the first word of that block in a program. The element
// type ids of the diagram editor are the same numbers.
using Opcode = std::uint16_t;

namespace opcode {
constexpr Opcode LET = 0;
constexpr Opcode MAIN = 1;
constexpr Opcode END = 2;
constexpr Opcode AND = 3;
constexpr Opcode OR = 4;
constexpr Opcode GE = 5;
constexpr Opcode DIV = 6;
constexpr Opcode MUL = 7;
constexpr Opcode XOR = 8;
constexpr Opcode MOD = 9;
constexpr Opcode ADD = 10;
constexpr Opcode SUB = 11;
constexpr Opcode GT = 12;
constexpr Opcode LE = 13;
constexpr Opcode LT = 14;
constexpr Opcode EQ = 15;
constexpr Opcode NOT = 16;
constexpr Opcode BAND = 17;
constexpr Opcode BOR = 18;
constexpr Opcode BXOR = 19;
constexpr Opcode BNOT = 20;
constexpr Opcode SL = 21;
constexpr Opcode SR = 22;
constexpr Opcode TSR = 23;
constexpr Opcode TRS = 24;
constexpr Opcode TD = 25;
constexpr Opcode TT = 26;
constexpr Opcode DLYN = 27;
constexpr Opcode DLYF = 28;
constexpr Opcode PCNT = 29;
constexpr Opcode RFDET = 30;
constexpr Opcode PWM = 31;
constexpr Opcode RND = 32;
constexpr Opcode MUX8 = 33;
constexpr Opcode DUX8 = 34;
constexpr Opcode MUX16 = 35;
constexpr Opcode DUX16 = 36;
constexpr Opcode COM2 = 37;
constexpr Opcode DOM2 = 38;
constexpr Opcode COM8 = 39;
constexpr Opcode DOM8 = 40;
constexpr Opcode COM16 = 41;
constexpr Opcode DOM16 = 42;
constexpr Opcode MOV = 43;
constexpr Opcode FFDET = 44;
constexpr Opcode TJK = 45;
constexpr Opcode DIVI = 46;
constexpr Opcode ITOA = 47;
constexpr Opcode ATOI = 48;
constexpr Opcode RSL = 49;
constexpr Opcode RSR = 50;
constexpr Opcode BUF = 51;
constexpr Opcode MAP = 52;
constexpr Opcode JZ = 53;
constexpr Opcode DMOV = 54;

// Number of opcodes; every valid opcode is below it.
constexpr Opcode COUNT = 55;
} // namespace opcode

// Value type of a pin or net. `Auto` is settled by the compiler's type pass from the nets.
enum class val_t : std::uint8_t {
    Int = 0,
    Bit = 1,
    Auto = 2,
};

std::string_view val_t_name(val_t type);

// List lengths of a block template.
struct OpcodeArity {
    std::uint32_t outputs;
    std::uint32_t statics;
    std::uint32_t inputs;

    bool operator==(OpcodeArity const& o) const
    {
        return outputs == o.outputs && statics == o.statics && inputs == o.inputs;
    }
};

// How the machine moves a block's frame: it fetches `operand_words` words after the opcode, reads
// `input_count` frame positions starting at `first_input` from the nets before the operation, and
// writes `output_count` positions starting at 0 back afterwards. The four bytes are loaded into the
// machine's range register in this order.
struct OpcodeDescriptor {
    std::uint8_t output_count;
    std::uint8_t operand_words;
    std::uint8_t input_count;
    std::uint8_t first_input;

    bool operator==(OpcodeDescriptor const& o) const
    {
        return output_count == o.output_count && operand_words == o.operand_words &&
               input_count == o.input_count && first_input == o.first_input;
    }
};

// One row of the opcode table. The pin lists are strings with one letter per pin: 'I' Int,
// 'B' Bit, 'A' Auto.
struct OpcodeTemplate {
    std::string_view mnemonic;
    std::string_view inputs;
    std::string_view statics;
    std::string_view outputs;
    bool foldable;
    bool auto_typed;
    OpcodeDescriptor descriptor;
};

// The row of `op`, or null for an opcode above 54.
OpcodeTemplate const* opcode_template(Opcode op);

// The value type a template letter stands for.
val_t pin_val_t(char letter);

// The mnemonic exactly as tabled; nothing for an opcode above 54.
std::optional<std::string_view> opcode_name(Opcode op);

// Lengths of the template lists; `Parsing` for an opcode above 54.
Result<OpcodeArity> opcode_arity(Opcode op);

// The machine descriptor; nothing for an opcode above 54.
std::optional<OpcodeDescriptor> opcode_descriptor(Opcode op);

} // namespace kxapi
