#pragma once

#include <QByteArray>
#include <QCryptographicHash>

#include <cstddef>
#include <type_traits>

// Numbers enter digests and keys as explicit little-endian bytes, as wide as their type, so that a
// digest is the same on every machine.

template <class T>
void appendLittleEndian(QByteArray& bytes, T value)
{
    static_assert(std::is_integral_v<T>, "only whole numbers have a byte order here");
    auto const bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

template <class T>
void addLittleEndian(QCryptographicHash& digest, T value)
{
    QByteArray bytes;
    appendLittleEndian(bytes, value);
    digest.addData(bytes);
}
