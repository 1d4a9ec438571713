/*
 * Appends the fields of a legacy diagram body to one byte buffer, _body. Each method writes one
 * record or end marker and returns the builder, so the order of the chained calls is the order of
 * the bytes. Nothing checks that order: the caller must write the sections in sequence and close
 * each one itself.
 */
#include "LegacyBodyBuilder.h"

LegacyBodyBuilder& LegacyBodyBuilder::sheet(std::uint16_t width, std::uint16_t height)
{
    _body.u16(width).u16(height);
    return *this;
}

// Starts like an element record, with id 0 and 0xFFFE where element() puts the type. Only the two
// arguments vary; the other fields are fixed filler.
LegacyBodyBuilder& LegacyBodyBuilder::settings(std::uint16_t deviceTypeFlag, std::uint16_t deviceType)
{
    _body.u16(0).u16(0xFFFE).i64(0x1122334455667788).i64(-1).u16(deviceTypeFlag).u16(0xAAAA).u16(deviceType);
    for (int ignored = 0; ignored < 7; ++ignored)
        _body.u16(0x5555);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::element(std::uint16_t id, std::uint16_t type, double x, double y)
{
    _body.u16(id).u16(type).f64(x).f64(y);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::pinJoint(std::uint16_t bits, std::uint16_t point)
{
    _body.u16(0).u16(bits).u16(point).i32(0x01020304);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::pinConstant(std::uint32_t databaseId, std::uint16_t value)
{
    _body.u16(1).u16(0xBEEF).u32(databaseId).u16(value);
    return *this;
}

// The bits hold the flag and the address together: inverted with address 0xFA is 0x40FA.
LegacyBodyBuilder& LegacyBodyBuilder::pinAddress(std::uint16_t bits, std::int32_t databaseId)
{
    _body.u16(2).u16(bits).i32(databaseId).u16(0xBEEF);
    return *this;
}

// Kinds 0, 1 and 2 carry fields and have their own methods, so a different kind belongs here.
LegacyBodyBuilder& LegacyBodyBuilder::pinEmpty(std::uint16_t kind)
{
    _body.u16(kind);
    return *this;
}

// The marker sits in the type field, so an id has to precede it; the later sections end with
// 0xFFFF alone.
LegacyBodyBuilder& LegacyBodyBuilder::endElements()
{
    _body.u16(0).u16(0xFFFF);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::point(std::uint16_t id, double x, double y)
{
    _body.u16(id).f64(x).f64(y);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::endPoints()
{
    _body.u16(0xFFFF);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::name(std::uint16_t id, QString const& text)
{
    _body.u16(id).string(text);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::endNames()
{
    _body.u16(0xFFFF);
    return *this;
}

// Both counts come from the list sizes and stand before their entries. The fixtures use kinds 0
// and 1 for horizontal wires and 2 for vertical ones.
LegacyBodyBuilder& LegacyBodyBuilder::wire(std::uint16_t kind, double x, double y, std::uint16_t nameId,
    std::vector<std::uint16_t> const& points, std::vector<QPointF> const& labelOffsets)
{
    _body.u16(kind).f64(x).f64(y).u16(nameId).u16(static_cast<std::uint16_t>(points.size()));
    for (std::uint16_t const point : points)
        _body.u16(point);
    _body.u16(static_cast<std::uint16_t>(labelOffsets.size()));
    for (QPointF const& offset : labelOffsets)
        _body.f64(offset.x()).f64(offset.y());
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::endWires()
{
    _body.u16(0xFFFF);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::commentBlock(Comment const& c)
{
    // Collected apart from _body, because block() writes the size ahead of the payload.
    TestBytes payload;
    payload.f64(c.x).f64(c.y).i32(c.width).i32(c.height).string(c.text).string(c.fontFamily).i32(c.fontSize);
    payload.u32(c.textColour).u32(c.frameLineColour).u32(c.backgroundColour);
    payload.i8(c.frameLineEnabled).i8(c.backgroundEnabled).u8(c.horizontalIndex).u8(c.verticalIndex);
    return block(1, payload.bytes());
}

// The 99 and the text follow the two values as extra content of the block.
LegacyBodyBuilder& LegacyBodyBuilder::headerValuesBlock(std::int32_t value1, std::int32_t value2)
{
    return block(2, TestBytes().i32(value1).i32(value2).i32(99).string(QStringLiteral("kept")).bytes());
}

// The length counts the 4 bytes of the tag but not itself, so a payload of 6 bytes is written with
// length 10.
LegacyBodyBuilder& LegacyBodyBuilder::block(std::int32_t tag, QByteArray const& payload)
{
    _body.i32(4 + payload.size()).i32(tag).raw(payload);
    return *this;
}

// A block's length is at least 4 because of its tag, so 0 can stand for the end.
LegacyBodyBuilder& LegacyBodyBuilder::endBlocks()
{
    _body.i32(0);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::tail(std::int32_t value)
{
    _body.i32(value);
    return *this;
}

LegacyBodyBuilder& LegacyBodyBuilder::raw(QByteArray const& bytes)
{
    _body.raw(bytes);
    return *this;
}
