#pragma once

#include <QtGlobal>

// The number that identifies a block within one diagram level. It is a value of its own, so that
// it is never taken for another integer unnoticed: it is made from the 16-bit number and turned
// back into it only explicitly, and it compares and orders as that unsigned number, so that the
// scene's maps keyed by it keep numeric order. A new block has number 0.
class BlockIdNumber {
public:
    constexpr BlockIdNumber() = default;
    constexpr explicit BlockIdNumber(quint16 number)
        : number(number)
    {
    }

    constexpr quint16 value() const { return number; }

    friend constexpr bool operator==(BlockIdNumber a, BlockIdNumber b) { return a.number == b.number; }
    friend constexpr bool operator!=(BlockIdNumber a, BlockIdNumber b) { return a.number != b.number; }
    friend constexpr bool operator<(BlockIdNumber a, BlockIdNumber b) { return a.number < b.number; }
    friend constexpr bool operator>(BlockIdNumber a, BlockIdNumber b) { return a.number > b.number; }
    friend constexpr bool operator<=(BlockIdNumber a, BlockIdNumber b) { return a.number <= b.number; }
    friend constexpr bool operator>=(BlockIdNumber a, BlockIdNumber b) { return a.number >= b.number; }

private:
    quint16 number = 0;
};

Q_DECLARE_TYPEINFO(BlockIdNumber, Q_PRIMITIVE_TYPE);
