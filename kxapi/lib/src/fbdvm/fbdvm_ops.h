#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/operations.h"
#include "kxapi/lib/src/opcode_table.h"

#include <algorithm>
#include <array>

namespace kxapi {

// An operation works on the registers of the block the machine has loaded.
using FbdvmHandler = void (*)(FbdvmRegisters& regs);

// frame_only: the operation reaches nothing but the frame values (`data`), `func` and `ticks`; no
// operand register, descriptor, net or program counter. The interpreter runs such blocks on a copy
// of the frame, specialised per opcode.
struct FbdvmOperation {
    FbdvmHandler handler;
    bool frame_only;
};

// The operation of every opcode, indexed by opcode: one row each (MUX8 and MUX16, DUX8 and DUX16,
// COM8 and COM16, BUF and DMOV share their handlers).
// clang-format off
inline constexpr std::array<FbdvmOperation, opcode::COUNT> fbdvm_operations{{
    // handler   frame_only
    {op::let,   false},     // LET: its value and target come from the operand registers
    {op::main,  false},     // MAIN: the start of the cycle
    {op::end,   false},     // END: the program counter, the status
    {op::and_,  true},      // AND
    {op::or_,   true},      // OR
    {op::ge,    true},      // GE
    {op::div,   true},      // DIV
    {op::mul,   true},      // MUL
    {op::xor_,  true},      // XOR
    {op::mod,   true},      // MOD
    {op::add,   true},      // ADD
    {op::sub,   true},      // SUB
    {op::gt,    true},      // GT
    {op::le,    true},      // LE
    {op::lt,    true},      // LT
    {op::eq,    true},      // EQ
    {op::not_,  true},      // NOT
    {op::band,  true},      // BAND
    {op::bor,   true},      // BOR
    {op::bxor,  true},      // BXOR
    {op::bnot,  true},      // BNOT
    {op::sl,    true},      // SL
    {op::sr,    true},      // SR
    {op::tsr,   true},      // TSR
    {op::trs,   true},      // TRS
    {op::td,    true},      // TD
    {op::tt,    true},      // TT
    {op::dlyn,  true},      // DLYN
    {op::dlyf,  true},      // DLYF
    {op::pcnt,  true},      // PCNT
    {op::rfdet, true},      // RFDET
    {op::pwm,   true},      // PWM
    {op::rnd,   true},      // RND
    {op::mux,   true},      // MUX8
    {op::dux,   true},      // DUX8
    {op::mux,   true},      // MUX16
    {op::dux,   true},      // DUX16
    {op::com2,  true},      // COM2
    {op::dom2,  true},      // DOM2
    {op::com,   false},     // COM8: reads the selected input from its net
    {op::dom8,  false},     // DOM8: writes its outputs to the nets itself
    {op::com,   false},     // COM16: reads the selected input from its net
    {op::dom16, false},     // DOM16: writes its outputs to the nets itself
    {op::mov,   true},      // MOV
    {op::ffdet, true},      // FFDET
    {op::tjk,   true},      // TJK
    {op::divi,  true},      // DIVI
    {op::itoa,  true},      // ITOA
    {op::atoi,  true},      // ATOI
    {op::rsl,   true},      // RSL
    {op::rsr,   true},      // RSR
    {op::buf,   true},      // BUF
    {op::map,   true},      // MAP
    {op::jz,    false},     // JZ: the program counter
    {op::buf,   true},      // DMOV
}};
// clang-format on

struct FbdvmOp {
    FbdvmHandler handler;
    FbdvmRanges ranges; // the opcode's descriptor, as loaded into the range register
    bool frame_only;
};

// The opcode table's descriptor as the machine's range register holds it: its four bytes in order.
constexpr FbdvmRanges fbdvm_ranges(OpcodeDescriptor d)
{
    return {{d.output_count, d.operand_words}, {d.input_count, d.first_input}};
}

constexpr std::array<FbdvmOp, opcode::COUNT> make_fbdvm_ops()
{
    std::array<FbdvmOp, opcode::COUNT> ops{};
    for (std::size_t code = 0; code < opcode::COUNT; ++code)
        ops[code] = {fbdvm_operations[code].handler, fbdvm_ranges(opcode_templates[code].descriptor),
                     fbdvm_operations[code].frame_only};
    return ops;
}

// Handler, descriptor and frame_only of every opcode, a compile-time table, so that the
// interpreter can run each block shape with its counts known.
inline constexpr std::array<FbdvmOp, opcode::COUNT> fbdvm_ops = make_fbdvm_ops();

// The most words a block has: its opcode word and its operand words.
constexpr std::size_t longest_block()
{
    std::size_t longest = 0;
    for (FbdvmOp const& o : fbdvm_ops)
        longest = std::max<std::size_t>(longest, 1 + o.ranges.out.from);
    return longest;
}
inline constexpr std::size_t FBDVM_LONGEST_BLOCK = longest_block();

// Every frame position a descriptor names lies in the registers, so no read or write step can
// leave them.
constexpr bool descriptors_fit_registers()
{
    for (FbdvmOp const& o : fbdvm_ops) {
        if (o.ranges.out.count > FBDVM_ARG_REGS_COUNT || o.ranges.out.from > FBDVM_ARG_REGS_COUNT ||
            o.ranges.imp.from + o.ranges.imp.count > FBDVM_ARG_REGS_COUNT)
            return false;
    }
    return true;
}
static_assert(descriptors_fit_registers());

} // namespace kxapi
