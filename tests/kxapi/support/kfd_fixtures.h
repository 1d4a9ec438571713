#pragma once

#include "KfdBody.h"

#include <string>
#include <utility>
#include <vector>

// Shorthands for writing fixture diagrams, and the fixture diagrams that several tests share.
namespace kxapi::test {

// An element in `scene` whose pins are attached (not inverted) to the given wires.
ElementRecord element(std::int32_t scene, std::uint16_t type, std::uint16_t id_number,
                      std::vector<std::int32_t> const& inputs, std::vector<std::int32_t> const& outputs,
                      std::int32_t x = 0, std::int32_t y = 0);
RegisterRecord register_item(std::int32_t scene, std::uint16_t address, std::int32_t wire);
ConstantRecord constant_item(std::int32_t scene, std::uint16_t value, std::int32_t wire);
WireRecord wire(std::int32_t scene, std::int32_t id, std::vector<std::string> const& labels = {});
InternalPinRecord internal_pin(std::int32_t scene, std::int32_t wire, std::string const& name,
                               std::int32_t x = 0, std::int32_t y = 0);
// The inside of a composite block `id_number` in scene `parent`, its own scene being `scene`.
SceneRecord composite_scene(std::int32_t parent, std::int32_t scene, std::uint16_t id_number);
NamedPin named_pin(std::int32_t wire, std::string const& name, bool inverted = false);

// A body that starts with the header (target `target`) and the root scene 1.
KfdBody diagram_body(std::uint16_t target = 17);

// Diagrams of the net-list builder's tests (their records are worked out there).
// Labels: "n" on wires 1 and 2 at the top level and on wire 4 inside composite 9, "m" on wire 3;
// NOT gates read wires 1, 2 and 4.
Bytes labels_fixture_body();
// Input registers 100 (twice connected, PERM and BIT true on the first), 300 (twice unconnected)
// and 400 (unconnected, then connected) at the top level, 100 twice inside composite 5; output
// register 100 at the top level.
Bytes registers_fixture_body();
// Composite 10 with an enable, inputs "a" and inverted "b", outputs "q" and inverted "r", two
// internal inputs "a", an unconnected "b", an internal output "q" and a NOT inside; composite 11
// without enable or pins.
Bytes composites_fixture_body();
// One DMOV with an inverted input.
Bytes dmov_fixture_body();

// The diagram that the simulator is checked with, on target `target`. Its registers:
// inputs A 100, B 101, D 102, EN 103, N 104; outputs C 200 = A AND B, E 201 = 5 + D,
// Q 202 = rising edges of A counted inside a composite that runs while EN is 1,
// L 203 = a DMOV loop that counts cycles (L = its previous value + 1), Y 204 = N on-delayed by 12 ms.
Bytes simulator_fixture_body(std::uint16_t target = 17);

// Named diagram files for tests that go over many of them (the fuzz corpus among them).
std::vector<std::pair<std::string, Bytes>> fixture_files();

} // namespace kxapi::test
