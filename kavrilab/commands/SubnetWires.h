#pragma once

#include <set>

class HorWire;
class VerWire;

// The wires of one connected group, ordered by address so that every walk over them is repeatable
// within a run.
class SubnetWires {
public:
    // Adds the wire and everything reachable from it through junctions; a wire already in the
    // horizontal set is taken as explored.
    void add(HorWire* wire);

    std::set<HorWire*> horWires;
    std::set<VerWire*> verWires;
};
