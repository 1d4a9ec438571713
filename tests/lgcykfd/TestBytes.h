#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Little-endian fields appended one by one, as the body formats lay them out.
class TestBytes {
public:
    TestBytes& i8(std::int8_t value);
    TestBytes& u8(std::uint8_t value) { return i8(static_cast<std::int8_t>(value)); }
    TestBytes& i16(std::int16_t value) { return u16(static_cast<std::uint16_t>(value)); }
    TestBytes& u16(std::uint16_t value);
    TestBytes& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    TestBytes& u32(std::uint32_t value);
    TestBytes& i64(std::int64_t value);
    TestBytes& f64(double value);
    // A string field: the length counting the terminating zero, the UTF-8 bytes, the zero.
    TestBytes& string(QString const& text);
    TestBytes& raw(QByteArray const& bytes);

    QByteArray const& bytes() const { return _bytes; }

private:
    TestBytes& little(std::uint64_t value, int size);

    QByteArray _bytes;
};
