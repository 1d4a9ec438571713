/*
 * Builds diagram records from a few arguments and strings them together into fixture bodies. A
 * fixture starts from diagram_body, appends records whose scene and wire numbers are chosen by
 * hand, and finishes with the end message. Elements, registers and constants are joined only by
 * naming the same wire number, and nothing checks those numbers, so a changed wire must be changed
 * in the records that use it and in its wire record. fixture_files wraps the bodies into whole
 * files.
 */
#include "kfd_fixtures.h"

#include "kfd_golden.h"
#include "kxapi/lib/src/opcodes.h"

namespace kxapi::test {

// Wire 0 still makes a pin, only an unattached one: inputs {9, 0, 0} give three input pins with
// the first on wire 9. The lists therefore fix the pin count as well as the wiring.
ElementRecord element(std::int32_t scene, std::uint16_t type, std::uint16_t id_number,
                      std::vector<std::int32_t> const& inputs, std::vector<std::int32_t> const& outputs,
                      std::int32_t x, std::int32_t y)
{
    ElementRecord e;
    e.scene = scene;
    e.type = type;
    e.id_number = id_number;
    e.x = x;
    e.y = y;
    for (std::int32_t w : inputs)
        e.inputs.push_back(PinRef{w, false});
    for (std::int32_t w : outputs)
        e.outputs.push_back(PinRef{w, false});
    return e;
}

// PERM and BIT stay at 1 (false) and the database id at 0; a fixture that needs other flags
// changes the returned record.
RegisterRecord register_item(std::int32_t scene, std::uint16_t address, std::int32_t wire)
{
    RegisterRecord r;
    r.scene = scene;
    r.address = address;
    r.wire = wire;
    return r;
}

// The database id keeps its default 0xFFFFFFFF, which marks the constant as typed in.
ConstantRecord constant_item(std::int32_t scene, std::uint16_t value, std::int32_t wire)
{
    ConstantRecord c;
    c.scene = scene;
    c.value = value;
    c.wire = wire;
    return c;
}

WireRecord wire(std::int32_t scene, std::int32_t id, std::vector<std::string> const& labels)
{
    WireRecord w;
    w.scene = scene;
    w.wire = id;
    for (std::string const& text : labels)
        w.labels.push_back(WireLabel{0, 0, text});
    return w;
}

InternalPinRecord internal_pin(std::int32_t scene, std::int32_t wire, std::string const& name, std::int32_t x,
                               std::int32_t y)
{
    // The record's fields run scene, x, y, wire, name, unlike the parameters; swapped integers
    // would still compile.
    return InternalPinRecord{scene, x, y, wire, name};
}

// Setting the name makes it a real string instead of the root scene's null one. Without further
// changes the composite has no enable and no pins.
SceneRecord composite_scene(std::int32_t parent, std::int32_t scene, std::uint16_t id_number)
{
    SceneRecord s;
    s.parent = parent;
    s.scene = scene;
    s.id_number = id_number;
    s.name = "composite";
    return s;
}

NamedPin named_pin(std::int32_t wire, std::string const& name, bool inverted)
{
    return NamedPin{PinRef{wire, inverted}, name};
}

KfdBody diagram_body(std::uint16_t target)
{
    KfdBody body;
    body.header(target).root_scene(1);
    return body;
}

Bytes simulator_fixture_body(std::uint16_t target)
{
    KfdBody b = diagram_body(target);
    // C = A AND B
    b.input_register(register_item(1, 100, 1));
    b.input_register(register_item(1, 101, 2));
    b.element(element(1, opcode::AND, 1, {1, 2}, {3}, 200, 0));
    b.output_register(register_item(1, 200, 3));
    // E = 5 + D
    b.constant(constant_item(1, 5, 4));
    b.input_register(register_item(1, 102, 5));
    b.element(element(1, opcode::ADD, 2, {4, 5}, {6}, 200, 130));
    b.output_register(register_item(1, 201, 6));
    // Q = rising edges of A, counted while EN is 1
    b.input_register(register_item(1, 103, 7));
    b.output_register(register_item(1, 202, 8));
    // L = DMOV(L) + 1
    b.element(element(1, opcode::DMOV, 4, {13}, {11}, 200, 390));
    b.constant(constant_item(1, 1, 12));
    b.element(element(1, opcode::ADD, 5, {11, 12}, {13}, 400, 390));
    b.output_register(register_item(1, 203, 13));
    // Y = N on-delayed by 12 ms
    b.input_register(register_item(1, 104, 14));
    b.constant(constant_item(1, 12, 15));
    b.element(element(1, opcode::DLYN, 6, {14, 15}, {16}, 200, 520));
    b.output_register(register_item(1, 204, 16));
    // Wires 9 and 10 are left out of these two loops because they lie inside the composite, in
    // scene 2, and are written after it.
    for (std::int32_t w = 1; w <= 8; ++w)
        b.hor_wire(wire(1, w));
    for (std::int32_t w = 11; w <= 16; ++w)
        b.hor_wire(wire(1, w));

    // Composite 7 is fed from outside by wire 7 (EN) and wire 1 (A) and drives wire 8, which
    // register 202 writes out. Its pins "a" and "q" have internal pins of the same names on wires
    // 9 and 10.
    SceneRecord counter = composite_scene(1, 2, 7);
    counter.x = 200;
    counter.y = 260;
    counter.enable = PinRef{7, false};
    counter.inputs = {named_pin(1, "a")};
    counter.outputs = {named_pin(8, "q")};
    b.scene(counter);
    b.internal_input(internal_pin(2, 9, "a"));
    b.internal_output(internal_pin(2, 10, "q", 400, 0));
    // Only the first PCNT input is attached; the other two stay on wire 0.
    b.element(element(2, opcode::PCNT, 3, {9, 0, 0}, {10}, 200, 0));
    b.hor_wire(wire(2, 9));
    b.hor_wire(wire(2, 10));
    // bytes() refers to the local body, but the return type is a value, so the bytes are copied
    // before the body is destroyed.
    return b.end().bytes();
}

Bytes labels_fixture_body()
{
    KfdBody b = diagram_body();
    b.scene(composite_scene(1, 2, 9));
    b.element(element(1, opcode::NOT, 1, {1}, {3}));
    // Output wire 0 leaves this gate's result unattached; the gate is here to read wire 2.
    b.element(element(1, opcode::NOT, 2, {2}, {0}));
    b.element(element(2, opcode::NOT, 3, {4}, {0}));
    b.hor_wire(wire(1, 1, {"n"}));
    b.hor_wire(wire(1, 2, {"n"}));
    b.hor_wire(wire(1, 3, {"m"}));
    b.hor_wire(wire(2, 4, {"n"}));
    return b.end().bytes();
}

Bytes registers_fixture_body()
{
    KfdBody b = diagram_body();
    b.scene(composite_scene(1, 2, 5));
    RegisterRecord first = register_item(1, 100, 1);
    first.perm = 2;
    first.bit = 2;
    b.input_register(first);
    b.input_register(register_item(1, 100, 2));
    b.input_register(register_item(1, 300, 0));
    b.input_register(register_item(1, 300, 0));
    b.input_register(register_item(1, 400, 0));
    RegisterRecord connected = register_item(1, 400, 5);
    // 3 lies outside the flag values 0 to 2, and the writer passes it on unchecked; BIT 0 means
    // not known.
    connected.perm = 3;
    connected.bit = 0;
    b.input_register(connected);
    b.input_register(register_item(2, 100, 3));
    b.input_register(register_item(2, 100, 4));
    b.output_register(register_item(1, 100, 6));
    for (std::int32_t w : {1, 2, 5, 6})
        b.hor_wire(wire(1, w));
    b.hor_wire(wire(2, 3));
    b.hor_wire(wire(2, 4));
    return b.end().bytes();
}

Bytes composites_fixture_body()
{
    KfdBody b = diagram_body();
    SceneRecord with_pins = composite_scene(1, 2, 10);
    with_pins.x = 26;
    with_pins.y = 39;
    with_pins.enable = PinRef{1, false};
    with_pins.inputs = {named_pin(2, "a"), named_pin(3, "b", true)};
    with_pins.outputs = {named_pin(4, "q"), named_pin(5, "r", true)};
    b.scene(with_pins);
    b.internal_input(internal_pin(2, 6, "a", 13, 26));
    // The second internal "a" differs from the first in position and wire, and it is the one whose
    // wire 7 the NOT reads.
    b.internal_input(internal_pin(2, 7, "a", 99, 99));
    b.internal_input(internal_pin(2, 0, "b", 99, 99));
    b.internal_output(internal_pin(2, 8, "q", 52, 65));
    b.element(element(2, opcode::NOT, 20, {7}, {8}));
    b.scene(composite_scene(1, 3, 11));
    for (std::int32_t w = 1; w <= 5; ++w)
        b.hor_wire(wire(1, w));
    for (std::int32_t w = 6; w <= 8; ++w)
        b.hor_wire(wire(2, w));
    return b.end().bytes();
}

Bytes dmov_fixture_body()
{
    KfdBody b = diagram_body();
    ElementRecord dmov = element(1, opcode::DMOV, 3, {1}, {2}, 100, 200);
    // element() makes only plain pins, so the inversion is set on the finished record.
    dmov.inputs[0].inverted = true;
    b.element(dmov);
    b.hor_wire(wire(1, 1));
    b.hor_wire(wire(1, 2));
    return b.end().bytes();
}

std::vector<std::pair<std::string, Bytes>> fixture_files()
{
    // The golden smallest file already holds magic field, version and digest, so it goes in as it
    // is; the others are bare bodies that kfd_file must wrap.
    return {
        {"smallest", golden::smallest_file},
        {"every_message", kfd_file(golden::every_message_body)},
        {"labels", kfd_file(labels_fixture_body())},
        {"registers", kfd_file(registers_fixture_body())},
        {"composites", kfd_file(composites_fixture_body())},
        {"dmov", kfd_file(dmov_fixture_body())},
        {"simulator", kfd_file(simulator_fixture_body())},
    };
}

} // namespace kxapi::test
