#pragma once

class Diagram;

// Diagrams built from the real items, as a user would draw them, for the tests that write, read
// and simulate whole files.
namespace KfdSampleDiagrams {

// Every item kind at least once: elements with an inverted pin, a constant, register terminals
// with and without stored flags, horizontal and vertical wires with labels on both and a junction,
// a comment, and a locked composite with an EN pin, named pins and a composite nested inside it,
// whose insides hold internal inputs and outputs. Wires are made in the order in which the items
// first name them.
void addEveryItemKind(Diagram& diagram);

// The register logic of the simulator's tests: register 200 = 100 AND 101, register 201 = 5 + 102,
// and register 202 counts the rising edges of register 103 inside a composite while its EN input
// (register 103 too) is 1.
void addRegisterLogic(Diagram& diagram);

} // namespace KfdSampleDiagrams
