#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/ops_common.h"

#include <cstdint>

namespace kxapi::op {

// A text is sixteen characters in eight words: word k holds characters 2k (low byte) and
// 2k + 1 (high byte), so the last characters are in the highest words.
constexpr unsigned TEXT_LENGTH = 16;

inline char text_char(word const* words, unsigned i)
{
    word w = words[i / 2];
    return char(i % 2 ? (w >> 8) & 0xFF : w & 0xFF);
}

inline void set_text_char(word* words, unsigned i, char c)
{
    word& w = words[i / 2];
    word byte = word(static_cast<unsigned char>(c));
    w = i % 2 ? word((w & 0x00FF) | (byte << 8)) : word((w & 0xFF00) | byte);
}

inline int digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// How many characters at the end of the text a base reads, or 0 for a base it does not know.
inline unsigned base_digits(word base)
{
    switch (base) {
    case 10:
        return 5;
    case 16:
        return 4;
    case 2:
        return 16;
    default:
        return 0;
    }
}

// Outputs W0 .. W7 at 0 .. 7, Number at 8, Base at 9: Number right-aligned in sixteen characters,
// filled with "0".
inline void itoa(FbdvmRegisters& r)
{
    word number = r.data[8];
    word const base = r.data[9];
    char text[TEXT_LENGTH];
    for (char& c : text)
        c = '0';
    if (base_digits(base) != 0) {
        for (unsigned i = TEXT_LENGTH; i-- > 0 && number != 0;) {
            text[i] = "0123456789ABCDEF"[number % base];
            number = word(number / base);
        }
    }
    for (unsigned i = 0; i < TEXT_LENGTH; ++i)
        set_text_char(r.data, i, text[i]);
}

// O at 0, W0 .. W7 at 1 .. 8, Base at 9. Only the last characters a base can fill are read; any
// character there that is no digit of the base gives 0.
inline void atoi(FbdvmRegisters& r)
{
    word const* const words = &r.data[1];
    word const base = r.data[9];
    r.data[0] = 0;
    unsigned const digits = base_digits(base);
    if (digits == 0)
        return;
    std::uint32_t value = 0;
    for (unsigned i = TEXT_LENGTH - digits; i < TEXT_LENGTH; ++i) {
        int d = digit_value(text_char(words, i));
        if (d < 0 || d >= int(base))
            return;
        value = value * base + std::uint32_t(d);
    }
    r.data[0] = word(value);
}

} // namespace kxapi::op
