/*
 * Builds diagram files in memory, field by field, for tests to feed to the library. The payload
 * functions lay out one record each through a little-endian Writer, and the KfdBody methods wrap
 * such a payload in a message of id, size and bytes and append it to the body. Messages stand in
 * the order of the calls, so end() belongs last. The container functions then put the magic text
 * and version in front of the finished body and an MD5 digest behind it.
 */
#include "KfdBody.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace kxapi::test {

namespace {

// Little-endian fields appended to a byte array.
class Writer {
public:
    void i8(std::int8_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void flag(bool v) { i8(v ? 1 : 0); }
    // Low byte first: 0x0480 becomes 80 04.
    void u16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        // Shifting picks the bytes by value, so the result doesn't depend on the host's byte
        // order: 0x01020304 gives 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Negative values keep their two's complement bits, so -1 is written as four FF bytes.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // The text up to its first zero character, then one zero byte, after its length.
    void text(std::string const& s)
    {
        // Without a zero character find() returns npos, and substr() then takes the whole string.
        std::string const cut = s.substr(0, s.find('\0'));
        // The length counts the closing zero: "AB" is written as 3, then 41 42 00, and an empty
        // text as 1, then 00.
        u32(static_cast<std::uint32_t>(cut.size() + 1));
        bytes.insert(bytes.end(), cut.begin(), cut.end());
        bytes.push_back(0);
    }
    // A length of 0 with no bytes after it, which stays distinct from an empty text, whose length
    // is 1.
    void null_text() { u32(0); }
    // Five bytes: the inversion flag, then the wire index.
    void pin(PinRef const& p)
    {
        flag(p.inverted);
        i32(p.wire);
    }
    void raw(Bytes const& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }

    Bytes bytes;
};

} // namespace

Bytes header_payload(std::uint16_t device_type, std::int32_t major, std::int32_t minor)
{
    Writer w;
    w.u16(device_type);
    w.i32(major);
    w.i32(minor);
    return w.bytes;
}

Bytes scene_payload(SceneRecord const& r)
{
    Writer w;
    w.i32(r.parent);
    w.u16(r.width);
    w.u16(r.id_number);
    w.i32(r.x);
    w.i32(r.y);
    w.i32(r.scene);
    w.i32(r.frame_width);
    w.i32(r.frame_height);
    w.flag(r.locked);
    // An absent name and an empty one give different bytes, so the optional must not be collapsed
    // into an empty string.
    if (r.name)
        w.text(*r.name);
    else
        w.null_text();
    // The flag tells a reader whether a pin follows; without an enable pin, the input count comes
    // right after it.
    w.flag(r.enable.has_value());
    if (r.enable)
        w.pin(*r.enable);
    // Both counts precede the first pin, because inputs and outputs follow as one unbroken run and
    // only the counts show where it divides.
    w.i32(static_cast<std::int32_t>(r.inputs.size()));
    w.i32(static_cast<std::int32_t>(r.outputs.size()));
    for (auto const* side : {&r.inputs, &r.outputs})
        for (NamedPin const& p : *side) {
            w.pin(p.pin);
            w.text(p.name);
        }
    return w.bytes;
}

Bytes element_payload(ElementRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.u16(r.type);
    // Pin counts take a single byte here, unlike the four bytes in a scene, so only the low eight
    // bits of a list's size are kept. With two inputs and one output the payload is 20 fixed bytes
    // plus three pins of 5, 35 in all.
    w.i8(static_cast<std::int8_t>(r.inputs.size()));
    w.i8(static_cast<std::int8_t>(r.outputs.size()));
    w.u16(r.width);
    w.u16(r.id_number);
    w.i32(r.x);
    w.i32(r.y);
    for (PinRef const& p : r.inputs)
        w.pin(p);
    for (PinRef const& p : r.outputs)
        w.pin(p);
    return w.bytes;
}

Bytes constant_payload(ConstantRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.u32(r.database_id);
    w.u16(r.value);
    w.i32(r.x);
    w.i32(r.y);
    w.i32(r.wire);
    w.text(r.name);
    return w.bytes;
}

// Input and output registers share this layout; only the message id tells them apart.
Bytes register_payload(RegisterRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.u32(r.database_id);
    w.u16(r.address);
    w.i32(r.x);
    w.i32(r.y);
    w.i32(r.wire);
    w.i8(r.perm);
    w.i8(r.bit);
    w.text(r.short_name);
    return w.bytes;
}

// Serves horizontal and vertical wires alike, with the direction carried by the message id. The
// label count comes before the labels, and a wire without labels ends after a count of 0.
Bytes wire_payload(WireRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.i32(r.wire);
    w.i32(r.coordinate);
    w.i32(static_cast<std::int32_t>(r.labels.size()));
    for (WireLabel const& label : r.labels) {
        w.i32(label.x);
        w.i32(label.y);
        w.text(label.text);
    }
    return w.bytes;
}

Bytes wire_link_payload(std::int32_t hor_wire, std::int32_t ver_wire)
{
    Writer w;
    w.i32(hor_wire);
    w.i32(ver_wire);
    return w.bytes;
}

Bytes comment_payload(CommentRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.i32(r.x);
    w.i32(r.y);
    w.i32(r.width);
    w.i32(r.height);
    w.i32(r.font_pixel_size);
    w.u32(r.text_colour);
    w.u32(r.outline_colour);
    w.u32(r.fill_colour);
    w.flag(r.outline);
    w.flag(r.fill);
    w.i8(r.horizontal_alignment);
    w.i8(r.vertical_alignment);
    w.text(r.text);
    w.text(r.font_family);
    return w.bytes;
}

Bytes internal_pin_payload(InternalPinRecord const& r)
{
    Writer w;
    w.i32(r.scene);
    w.i32(r.x);
    w.i32(r.y);
    w.i32(r.wire);
    w.text(r.name);
    return w.bytes;
}

KfdBody& KfdBody::header(std::uint16_t device_type, std::int32_t major, std::int32_t minor)
{
    return message(kfd_id::Header, header_payload(device_type, major, minor));
}

KfdBody& KfdBody::scene(SceneRecord const& record)
{
    return message(kfd_id::Scene, scene_payload(record));
}

// Sets only the scene index and frame size; everything else keeps the defaults of SceneRecord.
KfdBody& KfdBody::root_scene(std::int32_t scene_index, std::int32_t frame_width, std::int32_t frame_height)
{
    SceneRecord root;
    root.scene = scene_index;
    root.frame_width = frame_width;
    root.frame_height = frame_height;
    return scene(root);
}

KfdBody& KfdBody::element(ElementRecord const& record)
{
    return message(kfd_id::Element, element_payload(record));
}

KfdBody& KfdBody::constant(ConstantRecord const& record)
{
    return message(kfd_id::Constant, constant_payload(record));
}

KfdBody& KfdBody::input_register(RegisterRecord const& record)
{
    return message(kfd_id::InputAddress, register_payload(record));
}

KfdBody& KfdBody::output_register(RegisterRecord const& record)
{
    return message(kfd_id::OutputAddress, register_payload(record));
}

KfdBody& KfdBody::hor_wire(WireRecord const& record)
{
    return message(kfd_id::HorWire, wire_payload(record));
}

KfdBody& KfdBody::ver_wire(WireRecord const& record)
{
    return message(kfd_id::VerWire, wire_payload(record));
}

KfdBody& KfdBody::wire_link(std::int32_t hor_wire, std::int32_t ver_wire)
{
    return message(kfd_id::WireLink, wire_link_payload(hor_wire, ver_wire));
}

KfdBody& KfdBody::comment(CommentRecord const& record)
{
    return message(kfd_id::CommentLabel, comment_payload(record));
}

KfdBody& KfdBody::internal_input(InternalPinRecord const& record)
{
    return message(kfd_id::InternalInput, internal_pin_payload(record));
}

KfdBody& KfdBody::internal_output(InternalPinRecord const& record)
{
    return message(kfd_id::InternalOutput, internal_pin_payload(record));
}

KfdBody& KfdBody::raw_block(Bytes const& payload)
{
    return message(kfd_id::RawBlock, payload);
}

// The usual way in: the size field is taken from the payload, so the two agree.
KfdBody& KfdBody::message(std::int32_t id, Bytes const& payload)
{
    return message_sized(id, static_cast<std::uint32_t>(payload.size()), payload);
}

// Writes the size exactly as given and doesn't compare it with the payload, which lets a test
// build a message whose size field is wrong. Returning the body itself allows calls to be chained.
KfdBody& KfdBody::message_sized(std::int32_t id, std::uint32_t size, Bytes const& payload)
{
    Writer w;
    w.i32(id);
    w.u32(size);
    w.raw(payload);
    body.insert(body.end(), w.bytes.begin(), w.bytes.end());
    return *this;
}

// The end marker is a message with size 0 and no payload, 8 bytes in all. It doesn't close the
// object: a later call would still append after it.
KfdBody& KfdBody::end()
{
    Writer w;
    w.i32(kfd_id::End);
    w.u32(0);
    body.insert(body.end(), w.bytes.begin(), w.bytes.end());
    return *this;
}

Bytes kfd_magic()
{
    static char const text[] = "VAZIR FUNCTIONAL DIAGRAM FILE";
    return Bytes(text, text + sizeof text); // with the zero byte: 30 bytes
}

// Returns the 16 raw digest bytes, not their hexadecimal text.
Bytes md5(Bytes const& bytes)
{
    QByteArray const digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<char const*>(bytes.data()), static_cast<int>(bytes.size())),
        QCryptographicHash::Md5);
    return Bytes(digest.begin(), digest.end());
}

// The digest covers magic, version and body, so it has to be computed before it is appended. It is
// worked out for whatever version is passed, so a file with an unsupported version still has a
// matching digest. An empty body gives 30 + 4 + 16 = 50 bytes.
Bytes kfd_container(std::int32_t version, Bytes const& body)
{
    Writer w;
    w.raw(kfd_magic());
    w.i32(version);
    w.raw(body);
    Bytes file = w.bytes;
    Bytes const digest = md5(file);
    file.insert(file.end(), digest.begin(), digest.end());
    return file;
}

// Wraps the body as version 10; tests that need another version call kfd_container() directly.
Bytes kfd_file(Bytes const& body)
{
    return kfd_container(10, body);
}

} // namespace kxapi::test
