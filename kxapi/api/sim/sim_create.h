#pragma once

#include "kxapi/api/sim/sim_handle.h"

#include <cstdint>

namespace kxapi::api {

// The target that runs every simulation; no controller has it.
inline constexpr std::uint16_t SIMULATION_TARGET = 17;

// Fills a fresh run from a diagram file: reads its net list, compiles it for the diagram's own
// target (for the ROM and RAM percentages, a shortage of either being no obstacle) and, unless
// that already was the plain simulation program, again for the simulation target without
// optimisation; makes the simulator state and the element table. `created` is set by the
// simulator core when it makes its state. False on failure, with the error recorded.
bool make_simulation(kxapi_sim& run, char const* path, bool optimise, std::int32_t* created);

} // namespace kxapi::api
