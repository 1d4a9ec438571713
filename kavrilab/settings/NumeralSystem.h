#pragma once

// The display base of 16-bit values on the diagram and in the simulator.
enum NumeralSystem : int {
    DEC = 0,
    HEX = 1,
    BIN = 2,
    CHR = 3,
};
