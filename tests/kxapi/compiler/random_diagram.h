#pragma once

#include "diagram_records.h"

#include <cstdint>
#include <vector>

namespace kxapi::test {

// A register of a generated diagram: its address and whether it holds a bit.
struct RegisterAddress {
    std::uint16_t address;
    bool bit;
};

// A valid diagram made from a seed: logic, comparison, arithmetic, timers, triggers, counters,
// selectors and every other element type, nested composites with and without enable, feedback
// loops (some through DMOV), constants, elements on constants alone, inverted pins, nets that
// nothing drives, words written into bit registers, and input registers that read back output
// registers the diagram writes, with equal blocks on such a register in several levels.
struct RandomDiagram {
    DiagramRecords diagram;
    // The input registers a test sets; those that read back an output register are not listed.
    std::vector<RegisterAddress> inputs;
    std::vector<RegisterAddress> outputs;
};

struct RandomDiagramShape {
    int min_elements_per_level = 3;
    int max_elements_per_level = 12;
    int max_depth = 2;
    int max_composites_per_level = 2;
    // Every item in a grid cell of its own and no net left undriven: then no two blocks of a
    // level tie in position and number, and the program does not depend on the record order.
    bool unique_places = false;
    // Elements per nested level when not 0 (the per-level bounds then hold for the root only).
    int inner_elements = 0;
    // How far a feedback input reaches from the reading element, in nets; 0 for the whole level.
    int feedback_reach = 0;
    // Only the everyday elements (logic, comparison, arithmetic, triggers, timers, counters).
    bool common_elements_only = false;
};

// Register addresses lie in cells that the simulation target and target 10 keep for registers:
// words at 0x900 (inputs) and 0xC00 (outputs), bits at 0x800 and 0xA00.
RandomDiagram random_diagram(std::uint32_t seed, RandomDiagramShape shape = {});

// A diagram of `blocks` elements for compile-time measurements: most in the root, the rest in
// composites of about fifteen, with local feedback loops as drawn diagrams have them.
RandomDiagram large_random_diagram(std::uint32_t seed, int blocks);

} // namespace kxapi::test
