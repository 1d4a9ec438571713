#pragma once

// The host side of the machine over a simulation state: net access and the program counter.
// Defined inline so that the interpreter loop, which calls them for every word, pays no call.

#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/program_word.h"
#include "kxapi/lib/src/sim/sim_state.h"

#include <cstdint>

namespace kxapi {

[[noreturn]] void sim_stop_on_null_state();
[[noreturn]] void sim_stop_on_null_destination();

// Net 0 is never written, so it reads 0 without a test; only a missing state needs one.
inline std::uint16_t kxapi3_sim_get_net_value(sim::SimState const* sim, std::uint16_t operand)
{
    std::uint16_t const net = program_word::operand_net(operand);
    if (!sim) {
        if (net == 0)
            return 0;
        sim_stop_on_null_state();
    }
    return sim->nets[net];
}

// A bit cell stores 1 for every value that is not 0.
inline void kxapi3_sim_set_net_value(sim::SimState* sim, std::uint16_t operand, std::uint16_t value)
{
    if (!sim) {
        if (operand == 0)
            return;
        sim_stop_on_null_state();
    }
    std::uint16_t const net = program_word::operand_net(operand);
    if (net == 0)
        return;
    sim->nets[net] = sim->program.bit_space.contains(net) ? std::uint16_t(value != 0) : value;
}

inline void fbdvm_host_clear_nets(sim::SimState* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    sim->nets.fill(0);
}

inline void fbdvm_host_reset_pc(sim::SimState* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    sim->main_pc = 0;
    sim->pc = 0;
}

inline void fbdvm_host_save_pc(sim::SimState* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    sim->main_pc = sim->pc;
}

inline void fbdvm_host_restore_pc(sim::SimState* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    sim->pc = sim->main_pc;
}

// Copies the next count words. Past the end of the program it delivers END and stays put, so a
// program without END (or an empty one) ends its cycle there.
inline void fbdvm_host_fetch(sim::SimState* sim, std::uint16_t* destination, std::size_t count)
{
    if (!sim)
        sim_stop_on_null_state();
    if (!destination)
        sim_stop_on_null_destination();
    if (count == 0)
        return;
    std::uint32_t const pc = sim->pc;
    std::vector<std::uint16_t> const& rom = sim->program.rom;
    if (std::size_t(pc) + count > rom.size()) {
        destination[0] = opcode::END;
        return;
    }
    sim->pc = pc + std::uint32_t(count);
    std::uint16_t const* const words = rom.data() + pc;
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = words[i];
}

inline void fbdvm_host_jump(sim::SimState* sim, std::uint16_t distance)
{
    if (!sim)
        sim_stop_on_null_state();
    if (distance != 0 && std::size_t(sim->pc) + distance <= sim->program.rom.size())
        sim->pc += distance;
}

} // namespace kxapi
