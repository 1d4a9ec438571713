/*
 * Assembles a version-9 body record by record. Each public call except end() packs its fields into
 * a payload that record() frames and appends, with terminals and wires sharing one layout helper
 * each. Records keep the order of the calls, and wire ids are written as given, so a test can also
 * describe a body that conversion must reject. end() comes last, because it writes the closing
 * frame.
 */
#include "V9BodyBuilder.h"

V9BodyBuilder& V9BodyBuilder::header(std::uint16_t deviceType, std::int32_t value1, std::int32_t value2)
{
    return record(2, TestBytes().u16(deviceType).i32(value1).i32(value2));
}

V9BodyBuilder& V9BodyBuilder::sheet(std::int32_t width, std::int32_t height)
{
    return record(3, TestBytes().i32(1).i32(width).i32(height));
}

V9BodyBuilder& V9BodyBuilder::element(std::uint16_t type, std::uint16_t width, std::uint16_t id, std::int32_t x,
    std::int32_t y, std::vector<Pin> const& inputs, std::vector<Pin> const& outputs)
{
    TestBytes payload;
    // Both pin counts are single bytes, so a side holds at most 255 pins. They stand before the
    // pins, which follow inputs first.
    payload.i32(1).u16(type).u8(static_cast<std::uint8_t>(inputs.size()));
    payload.u8(static_cast<std::uint8_t>(outputs.size())).u16(width).u16(id).i32(x).i32(y);
    for (Pin const& pin : inputs)
        payload.i8(pin.inverted ? 1 : 0).i32(pin.wire);
    for (Pin const& pin : outputs)
        payload.i8(pin.inverted ? 1 : 0).i32(pin.wire);
    return record(4, payload);
}

V9BodyBuilder& V9BodyBuilder::constant(
    std::int32_t databaseId, std::uint16_t value, std::int32_t x, std::int32_t y, std::int32_t wire)
{
    return terminal(5, databaseId, value, x, y, wire);
}

V9BodyBuilder& V9BodyBuilder::inputAddress(
    std::int32_t databaseId, std::uint16_t address, std::int32_t x, std::int32_t y, std::int32_t wire)
{
    return terminal(6, databaseId, address, x, y, wire);
}

V9BodyBuilder& V9BodyBuilder::outputAddress(
    std::int32_t databaseId, std::uint16_t address, std::int32_t x, std::int32_t y, std::int32_t wire)
{
    return terminal(7, databaseId, address, x, y, wire);
}

V9BodyBuilder& V9BodyBuilder::horWire(std::int32_t id, std::int32_t y, std::vector<Label> const& labels)
{
    return wire(8, id, y, labels);
}

V9BodyBuilder& V9BodyBuilder::verWire(std::int32_t id, std::int32_t x, std::vector<Label> const& labels)
{
    return wire(9, id, x, labels);
}

V9BodyBuilder& V9BodyBuilder::comment(Comment const& c)
{
    TestBytes payload;
    payload.i32(1).i32(c.x).i32(c.y).i32(c.width).i32(c.height).i32(c.fontSize);
    payload.u32(c.textColour).u32(c.frameLineColour).u32(c.backgroundColour);
    payload.i8(c.frameLineEnabled ? 1 : 0).i8(c.backgroundEnabled ? 1 : 0).i8(c.horizontalCode).i8(c.verticalCode);
    payload.string(c.text).string(c.fontFamily);
    return record(11, payload);
}

V9BodyBuilder& V9BodyBuilder::junction(std::int32_t horWire, std::int32_t verWire)
{
    // Horizontal and vertical wires are numbered separately, so the order of the two ids matters.
    // The payload has no leading 1, unlike the wire records.
    return record(10, TestBytes().i32(horWire).i32(verWire));
}

V9BodyBuilder& V9BodyBuilder::raw(std::int32_t id, QByteArray const& payload)
{
    return record(id, TestBytes().raw(payload));
}

QByteArray V9BodyBuilder::end()
{
    // A zero id with a zero length closes the body. Every call appends these 8 bytes again, so
    // call it once per body.
    _body.i32(0).i32(0);
    return _body.bytes();
}

V9BodyBuilder& V9BodyBuilder::record(std::int32_t id, TestBytes const& payload)
{
    // The length covers the payload without its 8-byte frame: header() writes 10 payload bytes and
    // so adds 18 to the body.
    _body.i32(id).u32(static_cast<std::uint32_t>(payload.bytes().size())).raw(payload.bytes());
    return *this;
}

V9BodyBuilder& V9BodyBuilder::terminal(std::int32_t id, std::int32_t databaseId, std::uint16_t value,
    std::int32_t x, std::int32_t y, std::int32_t wire)
{
    // The zero byte after the value is the version-9 flag, always written as false here. It brings
    // the payload to 23 bytes.
    return record(id, TestBytes().i32(1).i32(databaseId).u16(value).i8(0).i32(x).i32(y).i32(wire));
}

V9BodyBuilder& V9BodyBuilder::wire(
    std::int32_t id, std::int32_t wireId, std::int32_t coordinate, std::vector<Label> const& labels)
{
    TestBytes payload;
    // The coordinate is y for a horizontal wire and x for a vertical one, while each label stores
    // both of its own. The label count is written even when it is 0, which gives a 16-byte
    // payload.
    payload.i32(1).i32(wireId).i32(coordinate).i32(static_cast<std::int32_t>(labels.size()));
    for (Label const& label : labels)
        payload.i32(label.x).i32(label.y).string(label.text);
    return record(id, payload);
}
