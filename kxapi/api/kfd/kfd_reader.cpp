/*
 * Turns a diagram file into a model of flat tables by running the same message stream twice. After
 * the version check, read_messages hands each decoded message first to a Counter, whose tally
 * sizes the tables of an empty model, and then to a Filer, which moves the items in and replaces
 * nesting with indices into shared tables. A model is returned only when the tables end up with
 * exactly the counted sizes and hold a header.
 */
#include "kxapi/api/kfd/kfd_reader.h"

#include "kxapi/api/kfd/KfdMessageStream.h"
#include "kxapi/api/kfd/kfd_messages.h"

#include <cstring>
#include <new>
#include <utility>

namespace kxapi::api {

namespace {

constexpr char MAGIC[] = "VAZIR FUNCTIONAL DIAGRAM FILE";
constexpr std::size_t MAGIC_FIELD_SIZE = 30; // the 29 characters and a zero byte
// The 30 bytes of the magic field plus the 4 bytes of the version, the same 34 bytes that
// kfd_read_version takes as its head, so the two must change together.
constexpr long BODY_START = 34;              // after the magic field and the version

// The number of entries of every table.
struct kfd_tally {
    std::size_t header = 0;
    std::size_t composites = 0;
    std::size_t composite_pins = 0;
    std::size_t elements = 0;
    std::size_t element_pins = 0;
    std::size_t constants = 0;
    std::size_t input_registers = 0;
    std::size_t output_registers = 0;
    std::size_t wires = 0;
    std::size_t wire_labels = 0;
    std::size_t wire_links = 0;
    std::size_t internal_inputs = 0;
    std::size_t internal_outputs = 0;

    bool operator==(kfd_tally const& o) const
    {
        return header == o.header && composites == o.composites && composite_pins == o.composite_pins &&
               elements == o.elements && element_pins == o.element_pins && constants == o.constants &&
               input_registers == o.input_registers && output_registers == o.output_registers &&
               wires == o.wires && wire_labels == o.wire_labels && wire_links == o.wire_links &&
               internal_inputs == o.internal_inputs && internal_outputs == o.internal_outputs;
    }
};

// Taken from the finished tables, so that it can be compared with what the first pass counted. A
// table added to the model needs a line here, in reserve, in the comparison and in both visitors.
kfd_tally tally_of(kfd_model const& m)
{
    kfd_tally t;
    t.header = m.header.size();
    t.composites = m.composites.size();
    t.composite_pins = m.composite_pins.size();
    t.elements = m.elements.size();
    t.element_pins = m.element_pins.size();
    t.constants = m.constants.size();
    t.input_registers = m.input_registers.size();
    t.output_registers = m.output_registers.size();
    t.wires = m.wires.size();
    t.wire_labels = m.wire_labels.size();
    t.wire_links = m.wire_links.size();
    t.internal_inputs = m.internal_inputs.size();
    t.internal_outputs = m.internal_outputs.size();
    return t;
}

void reserve(kfd_model& m, kfd_tally const& t)
{
    m.header.reserve(t.header);
    m.composites.reserve(t.composites);
    m.composite_pins.reserve(t.composite_pins);
    m.elements.reserve(t.elements);
    m.element_pins.reserve(t.element_pins);
    m.constants.reserve(t.constants);
    m.input_registers.reserve(t.input_registers);
    m.output_registers.reserve(t.output_registers);
    m.wires.reserve(t.wires);
    m.wire_labels.reserve(t.wire_labels);
    m.wire_links.reserve(t.wire_links);
    m.internal_inputs.reserve(t.internal_inputs);
    m.internal_outputs.reserve(t.internal_outputs);
}

// Counting pass: what one message adds to each table.
struct Counter {
    kfd_tally& t;

    void operator()(kfd_skipped_message const&) {}
    void operator()(kfd_header_message const&) { ++t.header; }
    void operator()(kfd_composite_message const& m)
    {
        ++t.composites;
        // The enable pin shares this table with the inputs and outputs and must be counted with
        // them: an enable, two inputs and one output add 4.
        t.composite_pins += (m.enable ? 1 : 0) + m.inputs.size() + m.outputs.size();
    }
    void operator()(kfd_element_message const& m)
    {
        ++t.elements;
        t.element_pins += m.inputs.size() + m.outputs.size();
    }
    void operator()(kfd_constant const&) { ++t.constants; }
    void operator()(kfd_register_message const& m) { ++(m.output ? t.output_registers : t.input_registers); }
    void operator()(kfd_wire_message const& m)
    {
        ++t.wires;
        t.wire_labels += m.labels.size();
    }
    void operator()(kfd_wire_link const&) { ++t.wire_links; }
    void operator()(kfd_internal_message const& m) { ++(m.output ? t.internal_outputs : t.internal_inputs); }
};

// Filling pass: files one message into the tables, giving its items their indices.
struct Filer {
    kfd_model& m;

    void operator()(kfd_skipped_message&) {}
    void operator()(kfd_header_message& h) { m.header.push_back(h.target); }
    // Notes where the pins will lie in the shared table, so each index must be taken just before
    // its push. With 7 pins already filed, an enable, two inputs and one output give enable_pin 7,
    // first_input 8 and first_output 10, and the table then holds 11.
    void operator()(kfd_composite_message& c)
    {
        if (c.enable) {
            c.composite.enable_pin = m.composite_pins.size();
            m.composite_pins.push_back(*c.enable);
        }
        c.composite.first_input = m.composite_pins.size();
        for (auto& pin : c.inputs)
            m.composite_pins.push_back(std::move(pin));
        c.composite.first_output = m.composite_pins.size();
        for (auto& pin : c.outputs)
            m.composite_pins.push_back(std::move(pin));
        // The first composite with parent id 0 becomes the root; a later one does not replace it.
        // The index is the size before the push, which is the place this composite is about to
        // take.
        if (!m.root && c.composite.parent_id == 0)
            m.root = m.composites.size();
        m.composites.push_back(c.composite);
    }
    void operator()(kfd_element_message& e)
    {
        e.element.first_input = m.element_pins.size();
        m.element_pins.insert(m.element_pins.end(), e.inputs.begin(), e.inputs.end());
        e.element.first_output = m.element_pins.size();
        m.element_pins.insert(m.element_pins.end(), e.outputs.begin(), e.outputs.end());
        m.elements.push_back(e.element);
    }
    void operator()(kfd_constant& c) { m.constants.push_back(c); }
    void operator()(kfd_register_message& r)
    {
        (r.output ? m.output_registers : m.input_registers).push_back(r.item);
    }
    void operator()(kfd_wire_message& w)
    {
        // Each label keeps the position of its wire, so the position is read before the wire is
        // appended.
        std::size_t const wire = m.wires.size();
        m.wires.push_back(w.wire);
        for (auto& text : w.labels)
            m.wire_labels.push_back(kfd_wire_label{w.composite_id, std::move(text), wire});
    }
    void operator()(kfd_wire_link& l) { m.wire_links.push_back(l); }
    void operator()(kfd_internal_message& i)
    {
        (i.output ? m.internal_outputs : m.internal_inputs).push_back(std::move(i.item));
    }
};

// Runs one pass over the message stream, handing every decoded message to `take`. False when the
// stream is damaged or has no end message.
template <class Take>
bool read_messages(std::FILE* stream, long file_size, Take&& take)
{
    // Each pass builds its own stream object from the same offset and size, so that both cover the
    // same bytes.
    KfdMessageStream messages(stream, BODY_START, file_size);
    KfdMessage message;
    for (;;) {
        switch (messages.next(message)) {
        case KfdMessageStream::Step::End:
            return true;
        case KfdMessageStream::Step::Broken:
            return false;
        case KfdMessageStream::Step::Message: {
            auto decoded = decode_message(message);
            if (!decoded)
                return false;
            // Passed as a changeable object: Filer moves strings out of it, and the message is not
            // used again after this call.
            take(*decoded);
            break;
        }
        }
    }
}

std::optional<kfd_model> read_model(std::FILE* stream)
{
    std::int32_t version = 0;
    if (!kfd_read_version(version, stream) || version != KFD_READ_VERSION)
        return std::nullopt;
    long const file_size = stream_size(stream);
    if (file_size < BODY_START)
        return std::nullopt;

    kfd_tally counted;
    if (!read_messages(stream, file_size, [&](kfd_decoded_message& m) { std::visit(Counter{counted}, m); }))
        return std::nullopt;

    kfd_model model;
    reserve(model, counted);
    if (!read_messages(stream, file_size, [&](kfd_decoded_message& m) { std::visit(Filer{model}, m); }))
        return std::nullopt;
    if (!(tally_of(model) == counted) || model.header.empty())
        return std::nullopt;
    return model;
}

} // namespace

bool kfd_read_version(std::int32_t& version, std::FILE* stream)
{
    unsigned char head[MAGIC_FIELD_SIZE + 4];
    // Seeks to the start itself, so the stream may stand anywhere when this is called.
    if (std::fseek(stream, 0, SEEK_SET) != 0 || std::fread(head, 1, sizeof head, stream) != sizeof head)
        return false;
    // Compares the 29 characters only; the zero byte that ends the field is not looked at.
    if (std::memcmp(head, MAGIC, sizeof MAGIC - 1) != 0)
        return false;
    unsigned char const* const v = head + MAGIC_FIELD_SIZE;
    // Least significant byte first, whatever the byte order of the machine: 0A 00 00 00 gives 10.
    // The bytes are widened to unsigned before the shift, so that a high bit in the last one is
    // not shifted into the sign of an int.
    version = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(v[0]) | (static_cast<std::uint32_t>(v[1]) << 8) |
        (static_cast<std::uint32_t>(v[2]) << 16) | (static_cast<std::uint32_t>(v[3]) << 24));
    return true;
}

std::optional<kfd_model> kfd_model_read(std::FILE* stream)
{
    try {
        // Only running out of memory becomes an empty result here; another exception would pass on
        // to the caller.
        return read_model(stream);
    } catch (std::bad_alloc const&) {
        return std::nullopt;
    }
}

} // namespace kxapi::api
