#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/ops_common.h"
#include "kxapi/lib/src/opcodes.h"

#include <cstdint>

namespace kxapi::op {

constexpr word DOM_INITIALISED = 0x0100;

// DOM8 and DOM16: outputs O0 .. O(n-1), static S1 at n (low byte: the output selected last, high
// byte bit 0: the outputs have been cleared), V at n + 1, Sel at n + 2. The write-back of one
// position is aimed at the output concerned; the handler writes the others and S1 itself.
template <unsigned n>
inline void dom_route(FbdvmRegisters& r)
{
    word& state = r.data[n];
    word const value = r.data[n + 1];
    word const sel = r.data[n + 2];
    if (!(state & DOM_INITIALISED)) {
        for (unsigned k = 0; k < n; ++k)
            r.data[k] = 0;
        r.ranges.out = FbdvmRange{std::uint8_t(n), 0};
        fbdvm_write_outputs(r);
        state |= DOM_INITIALISED;
    }
    // A remembered output outside the block (a state cell forced from outside) names no output.
    unsigned const last = state & 0xFF;
    bool const last_valid = last < n;
    if (sel >= n) {
        if (last_valid)
            r.data[last] = 0;
        r.ranges.out = FbdvmRange{std::uint8_t(last_valid ? 1 : 0), std::uint8_t(last_valid ? last : 0)};
        return;
    }
    if (sel != last) {
        if (last_valid) {
            r.data[last] = 0;
            r.ranges.out = FbdvmRange{1, std::uint8_t(last)};
            fbdvm_write_outputs(r);
        }
        state = word((state & 0xFF00) | sel);
        r.ranges.out = FbdvmRange{1, std::uint8_t(n)};
        fbdvm_write_outputs(r);
    }
    r.data[sel] = value;
    r.ranges.out = FbdvmRange{1, std::uint8_t(sel)};
}

// MUX8, MUX16: O at 0, inputs from 1; bit k of O is input k.
inline void mux(FbdvmRegisters& r)
{
    unsigned const n = r.func == opcode::MUX16 ? 16 : 8;
    word result = 0;
    for (unsigned k = 0; k < n; ++k) {
        if (r.data[k + 1])
            result = word(result | (1u << k));
    }
    r.data[0] = result;
}

// DUX8, DUX16: outputs O0 .. O(n-1), the word at n.
inline void dux(FbdvmRegisters& r)
{
    unsigned const n = r.func == opcode::DUX16 ? 16 : 8;
    word const value = r.data[n];
    for (unsigned k = 0; k < n; ++k)
        r.data[k] = word((value >> k) & 1u);
}

// O at 0, In0 at 1, In1 at 2, Sel at 3.
inline void com2(FbdvmRegisters& r)
{
    word const sel = r.data[3];
    r.data[0] = sel == 0 ? r.data[1] : sel == 1 ? r.data[2] : word(0);
}

// O0 at 0, O1 at 1, V at 2, Sel at 3.
inline void dom2(FbdvmRegisters& r)
{
    word const value = r.data[2];
    word const sel = r.data[3];
    r.data[0] = sel == 0 ? value : word(0);
    r.data[1] = sel == 1 ? value : word(0);
}

// COM8, COM16: O at 0, In0 .. In(n-1) from 1, Sel at n + 1. Only Sel has been read; the selected
// input is read here, the others never.
inline void com(FbdvmRegisters& r)
{
    unsigned const n = r.func == opcode::COM16 ? 16 : 8;
    word const sel = r.data[n + 1];
    if (sel >= n) {
        r.data[0] = 0;
        return;
    }
    r.ranges.imp = FbdvmRange{1, std::uint8_t(sel + 1)};
    fbdvm_read_inputs(r);
    r.data[0] = r.data[sel + 1];
}

inline void dom8(FbdvmRegisters& r)
{
    dom_route<8>(r);
}

inline void dom16(FbdvmRegisters& r)
{
    dom_route<16>(r);
}

} // namespace kxapi::op
