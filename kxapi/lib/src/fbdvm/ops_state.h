#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/ops_common.h"

#include <cstdint>

namespace kxapi::op {

// A timer counter that stands at 0 advances by 1, so the first cycle of a run always counts 1.
inline word timer_step(word counter, word ticks)
{
    return word(counter + (counter ? ticks : 1));
}

// Triggers with one static: O at 0, S1 at 1, first input at 2, second at 3.

// Set wins; the value stored is S itself, not 1.
inline void tsr(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    word const set = r.data[2];
    word const reset = r.data[3];
    if (set)
        s1 = set;
    else if (reset)
        s1 = 0;
    r.data[0] = s1;
}

// Reset wins.
inline void trs(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    word const set = r.data[2];
    word const reset = r.data[3];
    if (reset)
        s1 = 0;
    else if (set)
        s1 = set;
    r.data[0] = s1;
}

// A latch, transparent while E is true.
inline void td(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    if (r.data[3])
        s1 = r.data[2];
    r.data[0] = s1;
}

// O at 0, S1 (state) at 1, S2 (edge memory, bit 0) at 2, T at 3, C at 4. On a rising edge of C with
// T true the state toggles between 0 and T.
inline void tt(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    word& edge = r.data[2];
    word const t = r.data[3];
    word const c = r.data[4];
    if (c) {
        if (!(edge & 1u)) {
            edge = word(edge | 1u);
            if (t)
                s1 = s1 ? word(0) : t;
        }
    } else {
        edge = word(edge & ~1u);
    }
    r.data[0] = s1;
}

// O at 0, S1 (state) at 1, S2 (next state) at 2, S3 (edge memory, bit 0) at 3, J at 4, C at 5,
// K at 6. The next state is prepared on the rising edge of C and shown on its falling edge.
inline void tjk(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    word& next = r.data[2];
    word& edge = r.data[3];
    word const j = r.data[4];
    word const c = r.data[5];
    word const k = r.data[6];
    if (edge & 1u) {
        if (!c)
            s1 = next;
        r.data[0] = s1;
    } else {
        r.data[0] = s1;
        if (c) {
            if (j)
                next = (k && next) ? word(0) : j;
            else if (k)
                next = 0;
        }
    }
    edge = word((edge & ~1u) | (c ? 1u : 0u));
}

// Edge detectors: O at 0, S1 (bit 0: the input of the previous cycle) at 1, input at 2.
inline void rfdet(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    r.data[0] = 0;
    if (!r.data[2]) {
        s1 = word(s1 & ~1u);
    } else if (!(s1 & 1u)) {
        r.data[0] = 1;
        s1 = word(s1 | 1u);
    }
}

inline void ffdet(FbdvmRegisters& r)
{
    word& s1 = r.data[1];
    r.data[0] = 0;
    if (r.data[2]) {
        s1 = word(s1 | 1u);
    } else if (s1 & 1u) {
        r.data[0] = 1;
        s1 = word(s1 & ~1u);
    }
}

// On-delay: O at 0, S1 (counter) at 1, In at 2, Delay at 3.
inline void dlyn(FbdvmRegisters& r)
{
    word& counter = r.data[1];
    word const in = r.data[2];
    word const delay = r.data[3];
    r.data[0] = 0;
    if (!in) {
        counter = 0;
        return;
    }
    counter = timer_step(counter, r.ticks);
    if (delay < counter) {
        r.data[0] = in;
        counter = word(delay + 1);
    }
}

// Off-delay: O at 0, S1 (held value) at 1, S2 (counter) at 2, In at 3, Delay at 4.
inline void dlyf(FbdvmRegisters& r)
{
    word& held = r.data[1];
    word& counter = r.data[2];
    word const in = r.data[3];
    word const delay = r.data[4];
    if (in) {
        held = in;
        counter = 0;
    } else if (held) {
        counter = timer_step(counter, r.ticks);
        if (delay < counter)
            held = 0;
    }
    r.data[0] = held;
}

// O at 0, S1 (counter) at 1, Period at 2, Fill at 3, Start at 4.
inline void pwm(FbdvmRegisters& r)
{
    word& counter = r.data[1];
    word const period = r.data[2];
    word const fill = r.data[3];
    if (!r.data[4]) {
        counter = 0;
        r.data[0] = 0;
        return;
    }
    counter = timer_step(counter, r.ticks);
    if (period < counter)
        counter = word(counter - period);
    r.data[0] = fill >= counter ? 1 : 0;
}

// O at 0, S1 (count) at 1, S2 (edge memory: bit 0 Inc, bit 1 Dec) at 2, Inc at 3, Dec at 4,
// Reset at 5. Rising edges of Inc and Dec in one cycle cancel; the count wraps.
inline void pcnt(FbdvmRegisters& r)
{
    word& count = r.data[1];
    word& edges = r.data[2];
    if (r.data[5]) {
        edges = 0;
        count = 0;
        r.data[0] = 0;
        return;
    }
    if (!r.data[3]) {
        edges = word(edges & ~1u);
    } else if (!(edges & 1u)) {
        count = word(count + 1);
        edges = word(edges | 1u);
    }
    if (!r.data[4]) {
        edges = word(edges & ~2u);
    } else if (!(edges & 2u)) {
        count = word(count - 1);
        edges = word(edges | 2u);
    }
    r.data[0] = count;
}

// BUF and DMOV: O at 0, S1 at 1, input at 2; the output is the input of the previous cycle.
inline void buf(FbdvmRegisters& r)
{
    r.data[0] = r.data[1];
    r.data[1] = r.data[2];
}

// O at 0, S1 .. S6 at 1 .. 6 (the last five inputs and the last result), Value at 7, From at 8,
// To at 9, ResFrom at 10, ResTo at 11. Linear interpolation of From .. To onto ResFrom .. ResTo,
// extrapolating outside, the offset rounded towards ResFrom.
inline void map(FbdvmRegisters& r)
{
    word* const s = &r.data[1];
    word const* const in = &r.data[7];
    word const value = in[0], from = in[1], to = in[2], res_from = in[3], res_to = in[4];
    if (value == s[0] && from == s[1] && to == s[2] && res_from == s[3] && res_to == s[4]) {
        r.data[0] = s[5];
        return;
    }
    for (unsigned k = 0; k < 5; ++k)
        s[k] = in[k];
    if (to == from) {
        s[5] = 0xFFFF;
        r.data[0] = 0xFFFF;
        return;
    }
    auto distance = [](word a, word b) { return std::uint32_t(a > b ? a - b : b - a); };
    std::uint32_t const q = distance(value, from) * distance(res_to, res_from) / distance(to, from);
    bool const negative = (value < from) ^ (res_to < res_from) ^ (to < from);
    s[5] = word(negative ? res_from - q : res_from + q);
    r.data[0] = s[5];
}

} // namespace kxapi::op
