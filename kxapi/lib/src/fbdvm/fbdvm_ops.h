#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/operations.h"
#include "kxapi/lib/src/opcodes.h"

#include <array>

namespace kxapi {

// An operation works on the registers of the block the machine has loaded.
using FbdvmHandler = void (*)(FbdvmRegisters& regs);

struct FbdvmOp {
    FbdvmHandler handler;
    FbdvmRanges ranges; // the opcode's descriptor, as loaded into the range register
};

// Handler and descriptor of every opcode, indexed by opcode. A compile-time table, so that the
// interpreter can run each block shape with its counts known; its descriptors are those of the
// opcode table (`opcode_descriptor`), to which a test holds them.
// clang-format off
inline constexpr std::array<FbdvmOp, opcode::COUNT> fbdvm_ops{{
    {op::let,   {{1, 1}, {0, 0}}},   {op::main,  {{0, 0}, {0, 0}}},   {op::end,   {{0, 0}, {0, 0}}},
    {op::and_,  {{1, 3}, {2, 1}}},   {op::or_,   {{1, 3}, {2, 1}}},   {op::ge,    {{1, 3}, {2, 1}}},
    {op::div,   {{1, 3}, {2, 1}}},   {op::mul,   {{1, 3}, {2, 1}}},   {op::xor_,  {{1, 3}, {2, 1}}},
    {op::mod,   {{1, 3}, {2, 1}}},   {op::add,   {{1, 3}, {2, 1}}},   {op::sub,   {{1, 3}, {2, 1}}},
    {op::gt,    {{1, 3}, {2, 1}}},   {op::le,    {{1, 3}, {2, 1}}},   {op::lt,    {{1, 3}, {2, 1}}},
    {op::eq,    {{1, 3}, {2, 1}}},   {op::not_,  {{1, 2}, {1, 1}}},   {op::band,  {{1, 3}, {2, 1}}},
    {op::bor,   {{1, 3}, {2, 1}}},   {op::bxor,  {{1, 3}, {2, 1}}},   {op::bnot,  {{1, 2}, {1, 1}}},
    {op::sl,    {{1, 3}, {2, 1}}},   {op::sr,    {{1, 3}, {2, 1}}},   {op::tsr,   {{2, 4}, {3, 1}}},
    {op::trs,   {{2, 4}, {3, 1}}},   {op::td,    {{2, 4}, {3, 1}}},   {op::tt,    {{3, 5}, {4, 1}}},
    {op::dlyn,  {{2, 4}, {3, 1}}},   {op::dlyf,  {{3, 5}, {4, 1}}},   {op::pcnt,  {{3, 6}, {5, 1}}},
    {op::rfdet, {{2, 3}, {2, 1}}},   {op::pwm,   {{2, 5}, {4, 1}}},   {op::rnd,   {{1, 2}, {1, 1}}},
    {op::mux,   {{1, 9}, {8, 1}}},   {op::dux,   {{8, 9}, {1, 8}}},   {op::mux,   {{1, 17}, {16, 1}}},
    {op::dux,   {{16, 17}, {1, 16}}},{op::com2,  {{1, 4}, {3, 1}}},   {op::dom2,  {{2, 4}, {2, 2}}},
    {op::com,   {{1, 10}, {1, 9}}},  {op::dom8,  {{1, 11}, {3, 8}}},  {op::com,   {{1, 18}, {1, 17}}},
    {op::dom16, {{1, 19}, {3, 16}}}, {op::mov,   {{1, 2}, {1, 1}}},   {op::ffdet, {{2, 3}, {2, 1}}},
    {op::tjk,   {{4, 7}, {6, 1}}},   {op::divi,  {{2, 4}, {2, 2}}},   {op::itoa,  {{8, 10}, {2, 8}}},
    {op::atoi,  {{1, 10}, {9, 1}}},  {op::rsl,   {{1, 3}, {2, 1}}},   {op::rsr,   {{1, 3}, {2, 1}}},
    {op::buf,   {{2, 3}, {2, 1}}},   {op::map,   {{7, 12}, {11, 1}}}, {op::jz,    {{0, 1}, {1, 1}}},
    {op::buf,   {{2, 3}, {2, 1}}},
}};
// clang-format on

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
