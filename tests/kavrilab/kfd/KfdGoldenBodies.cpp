/*
 * Spells out expected diagram bodies and pieces of them as raw bytes. A body is a run of messages,
 * each a 4-byte id, a 4-byte payload length and the payload, closed by a message whose id and
 * length are zero. Short pieces are hex literals, and the nested diagram is put together with a
 * small appender whose calls chain in field order. The functions share no state and return a new
 * array on each call, so a test may cut or extend what it gets.
 */
#include "KfdGoldenBodies.h"

#include <QString>

#include <cstdint>

namespace KfdGoldenBodies {

namespace {

// Appends little-endian fields byte by byte, so that the golden bodies do not depend on the
// stream classes the writer uses.
class GoldenAppender {
public:
    GoldenAppender& i8(int v)
    {
        // Keeps the low 8 bits alone, which lets the wider appenders pass unmasked values: 0x8000
        // through i16 becomes 00 80.
        bytes.append(char(v & 0xFF));
        return *this;
    }
    GoldenAppender& i16(int v) { return i8(v).i8(v >> 8); }
    // The 64-bit parameter takes unsigned literals such as 0xFFFFFFFF without a sign change. The
    // low half goes first: 0x12345678 splits into 0x5678 and 0x1234 and is stored as 78 56 34 12.
    GoldenAppender& i32(std::int64_t v) { return i16(int(v & 0xFFFF)).i16(int((v >> 16) & 0xFFFF)); }
    // Text bytes given as UTF-8, followed by their zero byte.
    GoldenAppender& text(char const* utf8)
    {
        QByteArray const text(utf8);
        // The length counts the closing zero byte: "IN1" gives 04 00 00 00 49 4E 31 00. An empty
        // text thus has length 1, so the null string, with length 0, has to be appended as i32(0).
        i32(text.size() + 1);
        bytes.append(text);
        return i8(0);
    }
    // Takes 5 bytes: an inverted pin on wire 1 is 01 01 00 00 00. Wire 0 means that the pin is
    // unattached.
    GoldenAppender& pin(bool inverted, int wire) { return i8(inverted ? 1 : 0).i32(wire); }
    GoldenAppender& position(int x, int y) { return i32(x).i32(y); }
    GoldenAppender& message(int id, QByteArray const& payload)
    {
        // The length is taken from the finished payload, so a record changed in nestedBody() keeps
        // a matching length by itself.
        i32(id).i32(payload.size());
        bytes.append(payload);
        return *this;
    }
    GoldenAppender& message(int id, GoldenAppender const& payload) { return message(id, payload.bytes); }

    QByteArray bytes;
};

QByteArray goldenHeader(int deviceType)
{
    return GoldenAppender().i16(deviceType).i32(versionMajor).i32(versionMinor).bytes;
}

// Returns the common start of a wire record by value so that the caller can chain the labels on.
// The caller must append exactly `labels` pairs of position and text, since nothing checks the
// count.
GoldenAppender goldenWire(int scene, int index, int coordinate, int labels)
{
    GoldenAppender wire;
    wire.i32(scene).i32(index).i32(coordinate).i32(labels);
    return wire;
}

} // namespace

QByteArray endMessage()
{
    // fromHex skips characters that are not hex digits, so the spaces in these literals merely
    // group the fields.
    return QByteArray::fromHex("00000000 00000000");
}

QByteArray rootSceneRecord()
{
    return QByteArray::fromHex("00000000"   // parent scene
                               "0000"       // width
                               "0000"       // id number
                               "00000000"   // x
                               "00000000"   // y
                               "01000000"   // scene index
                               "14050000"   // frame width 1300
                               "8e030000"   // frame height 910
                               "00"         // locked
                               "00000000"   // null name
                               "00"         // has-EN flag
                               "00000000"   // input count
                               "00000000"); // output count
}

QByteArray rootSceneRecordLargestFrame()
{
    return QByteArray::fromHex("00000000 0000 0000 00000000 00000000 01000000"
                               "ffff0000 ffff0000"
                               "00 00000000 00 00000000 00000000");
}

QByteArray smallestBody()
{
    // The lengths are written by hand here: 0a is the 10-byte header payload and 2a the 42 bytes
    // of rootSceneRecord(), so a change of that record needs a new length here. The total is 18 +
    // 8 + 42 + 8 = 76 bytes.
    return QByteArray::fromHex("02000000 0a000000 0100 02000000 05000000"
                               "03000000 2a000000")
        + rootSceneRecord() + endMessage();
}

QByteArray emptyString()
{
    return QByteArray::fromHex("01000000 00");
}

QByteArray nullString()
{
    return QByteArray::fromHex("00000000");
}

QByteArray nonAsciiString()
{
    // Five letters of two bytes each and the zero byte make 11, stored as 0b.
    return QByteArray::fromHex("0b000000 d09d d0b0 d181 d0be d181 00");
}

QByteArray stringCutAtZero()
{
    return QByteArray::fromHex("03000000 6162 00");
}

QByteArray pinOnWire7()
{
    return QByteArray::fromHex("00 07000000");
}

QByteArray invertedPinOnWire7()
{
    return QByteArray::fromHex("01 07000000");
}

QByteArray invertedUnattachedPin()
{
    return QByteArray::fromHex("01 00000000");
}

QByteArray nestedBody()
{
    GoldenAppender body;
    body.message(2, goldenHeader(10));

    // Scene 1.
    body.message(3, GoldenAppender()
                        .i32(0).i16(0).i16(0).position(0, 0)
                        .i32(1).i32(1300).i32(910)
                        .i8(0).i32(0).i8(0).i32(0).i32(0));
    // Pin references follow the fixed fields, inputs before outputs. They name wires 1 and 2,
    // whose records come later in the body, so a reader cannot resolve them at this point.
    body.message(4, GoldenAppender()
                        .i32(1).i16(5).i8(2).i8(1).i16(104).i16(1).position(130, 104)
                        .pin(false, 1).pin(true, 0)
                        .pin(false, 2));
    body.message(5, GoldenAppender()
                        .i32(1).i32(0xFFFFFFFF).i16(0x8000).position(52, 117).i32(1).text(""));
    body.message(6, GoldenAppender()
                        .i32(1).i32(0x12345678).i16(0x7FFF).position(26, 247).i32(0)
                        .i8(2).i8(1).text("DI1"));
    body.message(7, GoldenAppender()
                        .i32(1).i32(0x12345679).i16(0xFFFF).position(780, 247).i32(3)
                        .i8(0).i8(0).text(""));
    body.message(8, goldenWire(1, 1, 130, 1).position(65, 117).text("START"));
    body.message(8, goldenWire(1, 2, 156, 0));
    body.message(8, goldenWire(1, 3, 260, 0));
    body.message(9, goldenWire(1, 4, 390, 0));
    body.message(9, goldenWire(1, 5, 416, 1).position(416, 208).text("TAP"));
    body.message(11, GoldenAppender()
                         .i32(1).position(650, 520).i32(260).i32(78).i32(13)
                         .i32(0xFF000000).i32(0xFF0000FF).i32(0x80FFFFE0)
                         .i8(1).i8(0).i8(2).i8(3)
                         .text("Note\nline 2").text("Arial"));
    // A link names the horizontal wire first, then the vertical one.
    body.message(10, GoldenAppender().i32(2).i32(4));
    body.message(10, GoldenAppender().i32(2).i32(5));
    body.message(10, GoldenAppender().i32(3).i32(4));

    // Scene 2, inside C1.
    body.message(3, GoldenAppender()
                        .i32(1).i16(130).i16(2).position(520, 130)
                        .i32(2).i32(650).i32(390)
                        .i8(0).text("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81")
                        .i8(1).pin(false, 2)
                        .i32(1).i32(2)
                        .pin(true, 1).text("IN1")
                        .pin(false, 3).text("OUT1")
                        .pin(false, 0).text("OUT2"));
    // The name repeats that of the composite's pin in the scene 2 record, but the wire differs:
    // outside, "IN1" is on wire 1 of scene 1, and inside it is on wire 6 of scene 2.
    body.message(12, GoldenAppender().i32(2).position(26, 52).i32(6).text("IN1"));
    body.message(13, GoldenAppender().i32(2).position(494, 169).i32(7).text("OUT1"));
    // Wire indices run on through the whole body instead of restarting in each scene: 1 to 5, then
    // 6 and 7, then 8.
    body.message(8, goldenWire(2, 6, 65, 0));
    body.message(8, goldenWire(2, 7, 182, 0));

    // Scene 3, inside C2.
    body.message(3, GoldenAppender()
                        .i32(2).i16(78).i16(1).position(130, 156)
                        .i32(3).i32(390).i32(260)
                        .i8(1).text("Inner")
                        .i8(0)
                        .i32(0).i32(1)
                        .pin(false, 7).text("Q"));
    body.message(13, GoldenAppender().i32(3).position(260, 52).i32(8).text("Q"));
    body.message(4, GoldenAppender()
                        .i32(3).i16(3).i8(0).i8(1).i16(78).i16(1).position(52, 52)
                        .pin(false, 8));
    body.message(8, goldenWire(3, 8, 65, 0));

    return body.bytes + endMessage();
}

} // namespace KfdGoldenBodies
