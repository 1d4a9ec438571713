#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A writer of version-10 diagram bodies and of the "kfd" container around them, for tests. It
// writes what it is given, record by record, in the layout the diagram file format fixes; it does
// not number scenes or wires and checks nothing, so broken files are made as easily as good ones.
namespace kxapi::test {

using Bytes = std::vector<std::uint8_t>;

// The message ids of a body.
namespace kfd_id {
constexpr std::int32_t End = 0;
constexpr std::int32_t RawBlock = 1;
constexpr std::int32_t Header = 2;
constexpr std::int32_t Scene = 3;
constexpr std::int32_t Element = 4;
constexpr std::int32_t Constant = 5;
constexpr std::int32_t InputAddress = 6;
constexpr std::int32_t OutputAddress = 7;
constexpr std::int32_t HorWire = 8;
constexpr std::int32_t VerWire = 9;
constexpr std::int32_t WireLink = 10;
constexpr std::int32_t CommentLabel = 11;
constexpr std::int32_t InternalInput = 12;
constexpr std::int32_t InternalOutput = 13;
} // namespace kfd_id

// A pin's reference to the horizontal wire it is attached to; wire 0 is unattached.
struct PinRef {
    std::int32_t wire = 0;
    bool inverted = false;
};

struct NamedPin {
    PinRef pin;
    std::string name;
};

// The root scene (parent 0, null name, no pins) or the inside of a composite block together with
// the block itself.
struct SceneRecord {
    std::int32_t parent = 0;
    std::uint16_t width = 0;
    std::uint16_t id_number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t scene = 0;
    std::int32_t frame_width = 0;
    std::int32_t frame_height = 0;
    bool locked = false;
    std::optional<std::string> name; // empty: the null string
    std::optional<PinRef> enable;
    std::vector<NamedPin> inputs;
    std::vector<NamedPin> outputs;
};

struct ElementRecord {
    std::int32_t scene = 0;
    std::uint16_t type = 0;
    std::uint16_t id_number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<PinRef> inputs;
    std::vector<PinRef> outputs;
    std::uint16_t width = 0;
};

struct ConstantRecord {
    std::int32_t scene = 0;
    std::uint16_t value = 0;
    std::int32_t wire = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string name;
    std::uint32_t database_id = 0xFFFFFFFFu; // a typed-in constant
};

// An input (read) or output (write) register terminal. Flags: 0 not known, 1 false, 2 true.
struct RegisterRecord {
    std::int32_t scene = 0;
    std::uint16_t address = 0;
    std::int32_t wire = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int8_t perm = 1;
    std::int8_t bit = 1;
    std::string short_name;
    std::uint32_t database_id = 0;
};

struct WireLabel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string text;
};

struct WireRecord {
    std::int32_t scene = 0;
    std::int32_t wire = 0;
    std::int32_t coordinate = 0;
    std::vector<WireLabel> labels;
};

struct CommentRecord {
    std::int32_t scene = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t font_pixel_size = 0;
    std::uint32_t text_colour = 0;
    std::uint32_t outline_colour = 0;
    std::uint32_t fill_colour = 0;
    bool outline = false;
    bool fill = false;
    std::int8_t horizontal_alignment = 1;
    std::int8_t vertical_alignment = 1;
    std::string text;
    std::string font_family;
};

// An internal input or output of a composite: the composite's pin seen from inside.
struct InternalPinRecord {
    std::int32_t scene = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t wire = 0;
    std::string name;
};

// The payloads of the records.
Bytes header_payload(std::uint16_t device_type, std::int32_t major, std::int32_t minor);
Bytes scene_payload(SceneRecord const& record);
Bytes element_payload(ElementRecord const& record);
Bytes constant_payload(ConstantRecord const& record);
Bytes register_payload(RegisterRecord const& record);
Bytes wire_payload(WireRecord const& record);
Bytes wire_link_payload(std::int32_t hor_wire, std::int32_t ver_wire);
Bytes comment_payload(CommentRecord const& record);
Bytes internal_pin_payload(InternalPinRecord const& record);

// A body, message by message.
class KfdBody {
public:
    KfdBody& header(std::uint16_t device_type, std::int32_t major = 1, std::int32_t minor = 0);
    KfdBody& scene(SceneRecord const& record);
    // The root scene record: only its own scene index and frame.
    KfdBody& root_scene(std::int32_t scene = 1, std::int32_t frame_width = 0, std::int32_t frame_height = 0);
    KfdBody& element(ElementRecord const& record);
    KfdBody& constant(ConstantRecord const& record);
    KfdBody& input_register(RegisterRecord const& record);
    KfdBody& output_register(RegisterRecord const& record);
    KfdBody& hor_wire(WireRecord const& record);
    KfdBody& ver_wire(WireRecord const& record);
    KfdBody& wire_link(std::int32_t hor_wire, std::int32_t ver_wire);
    KfdBody& comment(CommentRecord const& record);
    KfdBody& internal_input(InternalPinRecord const& record);
    KfdBody& internal_output(InternalPinRecord const& record);
    KfdBody& raw_block(Bytes const& payload);
    // Any message: its id, the size of `payload` and the payload.
    KfdBody& message(std::int32_t id, Bytes const& payload);
    // A message whose size field says `size`, whatever the payload holds.
    KfdBody& message_sized(std::int32_t id, std::uint32_t size, Bytes const& payload);
    // The end message (id 0, size 0).
    KfdBody& end();

    Bytes const& bytes() const { return body; }

private:
    Bytes body;
};

// The 30-byte magic field: "VAZIR FUNCTIONAL DIAGRAM FILE" and a zero byte.
Bytes kfd_magic();
// The RFC 1321 digest of `bytes`.
Bytes md5(Bytes const& bytes);
// A whole container: magic field, little-endian version, body, MD5 of everything before it.
Bytes kfd_container(std::int32_t version, Bytes const& body);
// A version-10 diagram file of `body`.
Bytes kfd_file(Bytes const& body);

} // namespace kxapi::test
