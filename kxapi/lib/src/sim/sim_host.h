#pragma once

// The host side of the machine over a simulation state: net access and the program counter.
// Defined inline so that the interpreter loop, which calls them for every word, pays no call;
// always inlined, so that the compiler's size limits cannot take that back in a large function.

#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/program_word.h"
#include "kxapi/lib/src/sim/sim_state.h"

#include <cstdint>

namespace kxapi {

[[noreturn]] void sim_stop_on_null_state();
[[noreturn]] void sim_stop_on_null_destination();

// Net 0 is never written, so it reads 0 without a test; only a missing state needs one.
[[gnu::always_inline]] inline std::uint16_t kxapi3_sim_get_net_value(sim::SimState const* sim,
                                                                     std::uint16_t operand)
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
[[gnu::always_inline]] inline void kxapi3_sim_set_net_value(sim::SimState* sim, std::uint16_t operand,
                                                            std::uint16_t value)
{
    if (!sim) {
        if (operand == 0)
            return;
        sim_stop_on_null_state();
    }
    std::uint16_t const net = program_word::operand_net(operand);
    // Outputs left unconnected are rare in a compiled program.
    if (__builtin_expect(net == 0, 0))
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
[[gnu::always_inline]] inline void fbdvm_host_fetch(sim::SimState* sim, std::uint16_t* destination,
                                                    std::size_t count)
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

// `fbdvm_host_fetch` for the interpreter's run of blocks, with the program counter held here
// rather than stored in the state after every word. `store` hands the counter back to the state
// before any other callback runs; `load` takes it up again afterwards.
class FbdvmHostCursor {
public:
    // `room`: the words that `has_room` promises.
    FbdvmHostCursor(sim::SimState& sim, std::size_t room)
        : sim(sim)
        , words(sim.program.rom.data())
        , size(sim.program.rom.size())
        , roomy_end(size >= room ? size - room + 1 : 0)
        , pc(sim.pc)
    {
    }

    // count is not 0.
    [[gnu::always_inline]] bool fetch(std::uint16_t* destination, std::size_t count)
    {
        if (pc + count > size) {
            destination[0] = opcode::END;
            return false;
        }
        std::uint16_t const* const from = words + pc;
        for (std::size_t i = 0; i < count; ++i)
            destination[i] = from[i];
        pc += count;
        return true;
    }

    // Whether the program has the cursor's room left, and the next count words, taken unchecked.
    bool has_room() const { return pc < roomy_end; }
    std::uint16_t const* take(std::size_t count)
    {
        std::uint16_t const* const taken = words + pc;
        pc += count;
        return taken;
    }

    void store() { sim.pc = std::uint32_t(pc); }
    void load() { pc = sim.pc; }

private:
    sim::SimState& sim;
    std::uint16_t const* const words;
    std::size_t const size;
    std::size_t const roomy_end; // the first counter value without room
    std::size_t pc;
};

[[gnu::always_inline]] inline void fbdvm_host_jump(sim::SimState* sim, std::uint16_t distance)
{
    if (!sim)
        sim_stop_on_null_state();
    if (distance != 0 && std::size_t(sim->pc) + distance <= sim->program.rom.size())
        sim->pc += distance;
}

} // namespace kxapi
