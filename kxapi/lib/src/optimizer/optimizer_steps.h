#pragma once

// The steps of an optimised compilation, in the order `optimizer::optimize` runs them.

#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/result.h"

namespace kxapi::optimizer {

// Runs folding passes until one changes nothing: commands on known inputs become LETs, composites
// with a known enable disappear or dissolve, selectors with a known selector become MOVs.
Status fold_constants(Kfd& kfd);
// Rewires the readers of MOV commands to their sources, turning inverting copies into NOTs.
Status remove_copies(Kfd& kfd);
// Moves NOT commands into the inversion flags of their neighbours.
Status remove_inverters(Kfd& kfd);
// Removes every command whose results nobody reads, from the last to the first.
Status remove_dead_commands(Kfd& kfd);
// Drops LETs of 0, turns LETs of 1 into inverted reads of net 0 and moves the root-level LETs
// that stay into Init.
Status settle_constants(Kfd& kfd);
// Makes polymorphic commands bit-typed when every result they write is only read as a bit.
Status demote_to_bits(Kfd& kfd);
// Settles the value type of every output and of every net.
Status type_nets(Kfd& kfd);
// Lets a trigger, latch or counter keep its state in its own output cell.
Status share_state_cells(Kfd& kfd);

} // namespace kxapi::optimizer
