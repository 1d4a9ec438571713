#pragma once

#include "settings/NumeralSystem.h"

#include <QString>
#include <QtGlobal>

// The display text of a 16-bit value: decimal, "0x" and four hexadecimal digits, "0b" and sixteen
// binary digits, or the value's bytes as escaped characters between double quotes.
QString formatValue(quint16 value, NumeralSystem system);

// The bytes of a value, most significant non-zero byte first, each as its Latin-1 character or an
// escape ("\\", "\n", "\r", "\t", "\0", "\xHH"); 0 gives "\0". No quotes.
QString valueToEscapedText(quint64 value);

// The number whose big-endian bytes the text spells (the reverse of valueToEscapedText). A text
// that gives no bytes, or more bytes than fit in 64 bits, yields 0 with *ok cleared.
quint64 parseValueText(QString const& text, bool* ok = nullptr);
