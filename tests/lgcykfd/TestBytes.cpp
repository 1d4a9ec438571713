/*
 * Appends fixed-width fields to one byte array, lowest byte first whatever the host's byte order.
 * Integers wider than a byte and doubles go through little(), and each call returns the object so
 * that fields chain.
 */
#include "TestBytes.h"

#include <cstring>

TestBytes& TestBytes::i8(std::int8_t value)
{
    _bytes.append(static_cast<char>(value));
    return *this;
}

TestBytes& TestBytes::u16(std::uint16_t value)
{
    return little(value, 2);
}

TestBytes& TestBytes::u32(std::uint32_t value)
{
    return little(value, 4);
}

TestBytes& TestBytes::i64(std::int64_t value)
{
    return little(static_cast<std::uint64_t>(value), 8);
}

TestBytes& TestBytes::f64(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return little(bits, 8);
}

TestBytes& TestBytes::string(QString const& text)
{
    QByteArray const utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "OUT" writes 4, then its three bytes and the
    // zero.
    u32(static_cast<std::uint32_t>(utf8.size() + 1));
    _bytes.append(utf8);
    _bytes.append('\0');
    return *this;
}

TestBytes& TestBytes::raw(QByteArray const& bytes)
{
    _bytes.append(bytes);
    return *this;
}

TestBytes& TestBytes::little(std::uint64_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        _bytes.append(static_cast<char>((value >> (8 * byte)) & 0xFF));
    return *this;
}
