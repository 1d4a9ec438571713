#pragma once

// The layout steps of `codegen::compile`, in the order it runs them.

#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/result.h"
#include "kxapi/lib/src/target/target.h"

namespace kxapi::codegen {

// The simulation target has no register map of its own: `Overflow` for a register address
// outside the machine's 4096 cells (on any target), and on target 17 the registers the program
// uses are kept out of allocation (`Unknown` when one is already taken).
Status reserve_registers(Kfd const& kfd, target::Target& target);

// Gives every net a cell, in ascending net number, and every net pin its net's cell. Bit nets
// take word cells that no word net needs once the bit cells are gone. A net left without a cell
// gets cell 0 and counts the space below zero.
Status allocate_cells(Kfd& kfd, target::Target& target);

// Appends the end-of-scan copies of the DMOV state cells and the final END.
Status append_state_copies(Kfd& kfd);

// Sets the jump distance of every JZ to the length of the composite it guards.
Status set_jump_distances(Kfd& kfd);

// Writes the program words with the record index and tag of the block each word comes from.
Status emit(Kfd const& kfd, target::Target& target);

} // namespace kxapi::codegen
