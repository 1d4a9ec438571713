#pragma once

// The simulator core: one simulation per state, run block by block through the machine, and the
// evaluation of a single block on constant inputs for the optimizer.

#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/result.h"
#include "kxapi/lib/src/sim/sim_host.h"
#include "kxapi/lib/src/sim/sim_state.h"
#include "kxapi/lib/src/target/target.h"

#include <cstdint>

namespace kxapi {

// Every function that runs the machine first points the machine's process-wide pointers at the
// state it is given, so that several states can be used in turn from one thread.
int kxapi3_sim_create(target::Target const* compiled, int* ok, sim::SimState** state);
void kxapi3_sim_free(sim::SimState* sim);
void kxapi3_sim_reset(sim::SimState* sim);
void kxapi3_sim_set_clock(sim::SimState* sim, int clock);
int kxapi3_sim_load(sim::SimState* sim);
int kxapi3_sim_evaluate(sim::SimState* sim);
std::uint32_t kxapi3_sim_current_record_index(sim::SimState const* sim);
std::uint16_t kxapi3_sim_current_opcode(sim::SimState const* sim);
std::uint32_t kxapi3_sim_output_count(sim::SimState const* sim);
std::uint16_t kxapi3_sim_output_net_index(sim::SimState const* sim, std::uint32_t i);
void kxapi3_sim_get_all_net_values(sim::SimState const* sim, std::uint16_t* destination);
// kxapi3_sim_get_net_value and kxapi3_sim_set_net_value: sim_host.h

namespace sim {

// Runs one stateless block on the given input values (at least as many as the opcode has inputs)
// and writes one value per output into `outputs`. `Parsing` for an unknown opcode, `Unknown` for
// a block with state or a machine error. Runs the machine on a register block of its own and
// leaves its register pointer cleared: the next simulator call points it back.
Status fold_block(Opcode opcode, std::uint16_t clock, std::uint16_t const* inputs, std::uint16_t* outputs);

} // namespace sim

} // namespace kxapi
