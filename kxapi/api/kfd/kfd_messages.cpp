/*
 * Decodes a message payload into the struct for its kind, chosen by the message id in
 * decode_message. Each decoder reads fields in file order, seeking to fixed offsets to pass over
 * bytes the model doesn't use, and mostly leaves the bounds check to one test of the reader at the
 * end. An empty result means the message is damaged or not acceptable, while an id without a
 * decoder gives a skipped message.
 */
#include "kxapi/api/kfd/kfd_messages.h"

#include "kxapi/api/kfd/KfdPayloadReader.h"
#include "kxapi/lib/src/opcodes.h"

namespace kxapi::api {

namespace {

enum message_id : std::int32_t {
    id_header = 2,
    id_composite = 3,
    id_element = 4,
    id_constant = 5,
    id_input_register = 6,
    id_output_register = 7,
    id_hor_wire = 8,
    id_ver_wire = 9,
    id_wire_link = 10,
    id_internal_input = 12,
    id_internal_output = 13,
};

// DMOV stands apart from the range, so the opcode between MAP and DMOV is refused.
bool is_element_type(std::uint16_t type)
{
    return (type >= opcode::AND && type <= opcode::MAP) || type == opcode::DMOV;
}

// Failed reads gave zeros, so the message is dropped here if any of them failed. Bytes left over
// after the last field are not an error.
std::optional<kfd_decoded_message> finished(KfdPayloadReader const& reader, kfd_decoded_message message)
{
    if (!reader.ok())
        return std::nullopt;
    return message;
}

std::optional<kfd_decoded_message> decode_header(KfdPayloadReader& r)
{
    kfd_header_message header;
    header.target = r.u16();
    return finished(r, header);
}

bool read_composite_pins(KfdPayloadReader& r, std::int32_t count, std::vector<kfd_composite_pin>& pins)
{
    // A pin takes at least 9 bytes (flag, wire, text length), so a huge count ends at the first
    // pin that doesn't fit: with 100 bytes left, the twelfth at the latest.
    for (std::int32_t i = 0; i < count && r.ok(); ++i) {
        kfd_composite_pin pin;
        pin.inverted = r.u8() != 0;
        pin.wire = r.i32();
        pin.name = r.text();
        if (r.ok())
            pins.push_back(std::move(pin));
    }
    return r.ok();
}

std::optional<kfd_decoded_message> decode_composite(KfdPayloadReader& r)
{
    kfd_composite_message m;
    m.composite.parent_id = r.u32();
    // Passes over bytes 4 and 5.
    r.seek(6);
    m.composite.number = r.u16();
    m.composite.x = r.i32();
    m.composite.y = r.i32();
    m.composite.id = r.u32();
    // The id ended at byte 20; bytes 20 to 28 are not used.
    r.seek(29);
    // Read only to move past it, since its length decides where the enable flag lies.
    r.text(); // the composite's name
    // The enable pin's 5 bytes are there only when this flag is set, and unlike other composite
    // pins it has no name.
    if (r.u8() != 0) {
        kfd_composite_pin enable;
        enable.inverted = r.u8() != 0;
        enable.wire = r.i32();
        m.enable = enable;
    }
    std::int32_t const inputs = r.i32();
    std::int32_t const outputs = r.i32();
    // Must come before the casts below, where -1 would turn into 4294967295.
    if (!r.ok() || inputs < 0 || outputs < 0)
        return std::nullopt;
    if (!read_composite_pins(r, inputs, m.inputs) || !read_composite_pins(r, outputs, m.outputs))
        return std::nullopt;
    // Only the counts are set; the composite's indices into the pin table keep their defaults
    // here.
    m.composite.input_count = static_cast<std::uint32_t>(inputs);
    m.composite.output_count = static_cast<std::uint32_t>(outputs);
    return finished(r, std::move(m));
}

// Returns nothing, as the caller's call to finished finds a failed read.
void read_element_pins(KfdPayloadReader& r, std::uint32_t count, std::vector<kfd_element_pin>& pins)
{
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        kfd_element_pin pin;
        pin.inverted = r.u8() != 0;
        pin.wire = r.i32();
        pins.push_back(pin);
    }
}

std::optional<kfd_decoded_message> decode_element(KfdPayloadReader& r)
{
    kfd_element_message m;
    m.element.composite_id = r.u32();
    m.element.type = r.u16();
    // Counts are single bytes, so an element has at most 255 pins each way, and no sign check is
    // needed.
    m.element.input_count = r.u8();
    m.element.output_count = r.u8();
    r.seek(10);
    m.element.number = r.u16();
    m.element.x = r.i32();
    m.element.y = r.i32();
    if (!r.ok() || !is_element_type(m.element.type))
        return std::nullopt;
    // Pins start at byte 20, right after y, inputs before outputs.
    read_element_pins(r, m.element.input_count, m.inputs);
    read_element_pins(r, m.element.output_count, m.outputs);
    return finished(r, std::move(m));
}

std::optional<kfd_decoded_message> decode_constant(KfdPayloadReader& r)
{
    kfd_constant c;
    c.composite_id = r.u32();
    // Passes over bytes 4 to 7; the value is at 8 and the wire at 18.
    r.seek(8);
    c.value = r.u16();
    c.x = r.i32();
    c.y = r.i32();
    c.wire = r.i32();
    return finished(r, c);
}

// Input and output registers share one layout; the output flag comes from the message id, not from
// the payload.
std::optional<kfd_decoded_message> decode_register(KfdPayloadReader& r, bool output)
{
    kfd_register_message m;
    m.output = output;
    m.item.composite_id = r.u32();
    r.seek(8);
    m.item.address = r.u16();
    m.item.x = r.i32();
    m.item.y = r.i32();
    m.item.wire = r.i32();
    // The flags are 0 (not known), 1 (false) or 2 (true).
    m.item.perm = r.u8() > 1;
    // The second flag byte, at 23, follows the same rule, so a value of 1 reads as false.
    m.item.bit = r.u8() > 1;
    return finished(r, m);
}

std::optional<kfd_decoded_message> decode_wire(KfdPayloadReader& r, kfd_wire_direction direction)
{
    kfd_wire_message m;
    m.wire.direction = direction;
    m.composite_id = r.u32();
    m.wire.id = r.i32();
    // Passes over bytes 8 to 11 to reach the label count.
    r.seek(12);
    std::uint32_t const labels = r.u32();
    // Each label needs at least 12 bytes, so a count too large for the payload stops at the first
    // failed read.
    for (std::uint32_t i = 0; i < labels && r.ok(); ++i) {
        r.skip(8); // the label's position
        std::string text = r.text();
        if (r.ok())
            m.labels.push_back(std::move(text));
    }
    return finished(r, std::move(m));
}

// The horizontal wire's id comes first; the order matters, as ids are told apart by direction.
std::optional<kfd_decoded_message> decode_wire_link(KfdPayloadReader& r)
{
    kfd_wire_link link;
    link.horizontal = r.i32();
    link.vertical = r.i32();
    return finished(r, link);
}

// One layout for both directions, with the name last because its length varies.
std::optional<kfd_decoded_message> decode_internal(KfdPayloadReader& r, bool output)
{
    kfd_internal_message m;
    m.output = output;
    m.item.composite_id = r.u32();
    m.item.x = r.i32();
    m.item.y = r.i32();
    m.item.wire = r.i32();
    m.item.name = r.text();
    return finished(r, std::move(m));
}

} // namespace

std::optional<kfd_decoded_message> decode_message(KfdMessage const& message)
{
    // A new reader for each message, so a failure in one doesn't carry over to the next.
    KfdPayloadReader r(message.payload);
    switch (message.id) {
    case id_header:
        return decode_header(r);
    case id_composite:
        return decode_composite(r);
    case id_element:
        return decode_element(r);
    case id_constant:
        return decode_constant(r);
    case id_input_register:
        return decode_register(r, false);
    case id_output_register:
        return decode_register(r, true);
    case id_hor_wire:
        return decode_wire(r, kfd_wire_direction::horizontal);
    case id_ver_wire:
        return decode_wire(r, kfd_wire_direction::vertical);
    case id_wire_link:
        return decode_wire_link(r);
    case id_internal_input:
        return decode_internal(r, false);
    case id_internal_output:
        return decode_internal(r, true);
    default:
        // The payload is not looked at, so its contents can't make the decoding fail.
        return kfd_skipped_message{};
    }
}

} // namespace kxapi::api
