#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/operations.h"
#include "kxapi/lib/src/opcode_table.h"

#include <array>

namespace kxapi {

// An operation works on the registers of the block the machine has loaded.
using FbdvmHandler = void (*)(FbdvmRegisters& regs);

struct FbdvmOp {
    FbdvmHandler handler;
    FbdvmRanges ranges; // the opcode's descriptor, as loaded into the range register
};

// The handler of every opcode, indexed by opcode.
// clang-format off
inline constexpr std::array<FbdvmHandler, opcode::COUNT> fbdvm_handlers{{
    op::let, op::main, op::end, op::and_, op::or_,
    op::ge, op::div, op::mul, op::xor_, op::mod,
    op::add, op::sub, op::gt, op::le, op::lt,
    op::eq, op::not_, op::band, op::bor, op::bxor,
    op::bnot, op::sl, op::sr, op::tsr, op::trs,
    op::td, op::tt, op::dlyn, op::dlyf, op::pcnt,
    op::rfdet, op::pwm, op::rnd, op::mux, op::dux,
    op::mux, op::dux, op::com2, op::dom2, op::com,
    op::dom8, op::com, op::dom16, op::mov, op::ffdet,
    op::tjk, op::divi, op::itoa, op::atoi, op::rsl,
    op::rsr, op::buf, op::map, op::jz, op::buf,
}};
// clang-format on

// The opcode table's descriptor as the machine's range register holds it: its four bytes in order.
constexpr FbdvmRanges fbdvm_ranges(OpcodeDescriptor d)
{
    return {{d.output_count, d.operand_words}, {d.input_count, d.first_input}};
}

constexpr std::array<FbdvmOp, opcode::COUNT> make_fbdvm_ops()
{
    std::array<FbdvmOp, opcode::COUNT> ops{};
    for (std::size_t code = 0; code < opcode::COUNT; ++code)
        ops[code] = {fbdvm_handlers[code], fbdvm_ranges(opcode_templates[code].descriptor)};
    return ops;
}

// Handler and descriptor of every opcode, a compile-time table, so that the interpreter can run
// each block shape with its counts known.
inline constexpr std::array<FbdvmOp, opcode::COUNT> fbdvm_ops = make_fbdvm_ops();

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
