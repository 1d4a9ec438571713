/*
 * Computes the logic, comparison, arithmetic, bitwise, shift and random operations on the frame
 * values in `data`. Two-input operations pass a lambda to one helper, which reads both inputs and
 * stores the result cut to 16 bits. The others address their frame positions directly. Nothing
 * here touches nets or operand words, so inputs must be in the frame beforehand and the outputs
 * written back afterwards.
 */
#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/ops_common.h"

#include <cstdint>

namespace kxapi::op {

// Frame of a two-input block: O at 0, X at 1, Y at 2.
template <class F>
inline void binary(FbdvmRegisters& r, F f)
{
    r.data[0] = word(f(r.data[1], r.data[2]));
}

inline void and_(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x && y); });
}
inline void or_(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x || y); });
}
inline void xor_(FbdvmRegisters& r)
{
    // Compares truth values, not bits: 2 and 4 are both true and give 0, where the bitwise form
    // gives 6.
    binary(r, [](word x, word y) { return truth((x != 0) != (y != 0)); });
}
inline void not_(FbdvmRegisters& r)
{
    r.data[0] = truth(r.data[1] == 0);
}

// Comparisons are unsigned, so 0xFFFF ranks as 65535, above 1, and not as -1.
inline void ge(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x >= y); });
}
inline void gt(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x > y); });
}
inline void le(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x <= y); });
}
inline void lt(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x < y); });
}
inline void eq(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return truth(x == y); });
}

// Division by zero gives all ones, as on the controller.
inline void div(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return y ? word(x / y) : word(0xFFFF); });
}
inline void mod(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return y ? word(x % y) : word(0xFFFF); });
}
inline void mul(FbdvmRegisters& r)
{
    // Widened first because two words promote to signed int, which 65535 * 65535 would overflow;
    // the low 16 bits are kept.
    binary(r, [](word x, word y) { return word(std::uint32_t(x) * y); });
}
inline void add(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return word(x + y); });
}
inline void sub(FbdvmRegisters& r)
{
    // Wraps modulo 65536: 0 - 1 gives 65535.
    binary(r, [](word x, word y) { return word(x - y); });
}

// Outputs Q at 0 and R at 1, inputs X at 2 and Y at 3.
inline void divi(FbdvmRegisters& r)
{
    word x = r.data[2];
    word y = r.data[3];
    r.data[0] = y ? word(x / y) : word(0xFFFF);
    r.data[1] = y ? word(x % y) : word(0xFFFF);
}

inline void band(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return word(x & y); });
}
inline void bor(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return word(x | y); });
}
inline void bxor(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return word(x ^ y); });
}
inline void bnot(FbdvmRegisters& r)
{
    r.data[0] = word(~r.data[1]);
}

// The shift count is taken modulo 32: 16 to 31 shift everything out, 32 shifts nothing.
inline void sl(FbdvmRegisters& r)
{
    // The 32-bit operand keeps counts up to 31 defined; 0x1234 by 4 becomes 0x12340 and is stored
    // as 0x2340.
    binary(r, [](word x, word y) { return word(std::uint32_t(x) << (y % 32)); });
}
inline void sr(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) { return word(std::uint32_t(x) >> (y % 32)); });
}

// Rotations count modulo 16.
inline void rsl(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) {
        unsigned n = y % 16;
        // For n = 0 the outer modulo makes the second shift 0 as well, so x comes back unchanged.
        // With x = 0x8001 and n = 1 the halves are 0x10002 and 1, stored as 0x0003.
        return word((std::uint32_t(x) << n) | (std::uint32_t(x) >> ((16 - n) % 16)));
    });
}
inline void rsr(FbdvmRegisters& r)
{
    binary(r, [](word x, word y) {
        unsigned n = y % 16;
        return word((std::uint32_t(x) >> n) | (std::uint32_t(x) << ((16 - n) % 16)));
    });
}

// One step of the controller's linear congruential sequence.
inline void rnd(FbdvmRegisters& r)
{
    // The result depends only on the input word, modulo 65536: 1 gives 38348, and 3 gives 101190 -
    // 65536 = 35654.
    r.data[0] = word(std::uint32_t(r.data[1]) * 31421u + 6927u);
}

inline void mov(FbdvmRegisters& r)
{
    r.data[0] = r.data[1];
}

} // namespace kxapi::op
