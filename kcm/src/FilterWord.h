#pragma once

#include <QtGlobal>

// The controller's identifier filter word: the identifier's low 29 bits, bit 29 set for an
// extended identifier and the two-bit field of bits 30 and 31 holding 01 for one.
constexpr quint32 kIdentifierMask = 0x1FFFFFFF;

constexpr quint32 filterWord(quint32 id, bool eff)
{
    return (id & kIdentifierMask) | (eff ? 0x60000000u : 0u);
}
