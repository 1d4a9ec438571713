#pragma once

#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/sim/sim.h"

#include <cstdint>
#include <vector>

namespace kxapi::machine_tests {

// Net of frame position k in the programs that single_block_program builds.
constexpr std::uint16_t FRAME_NET = 100;

std::uint16_t frame_net(unsigned position);

// MAIN, the block of `code` with frame position k on net FRAME_NET + k, END.
std::vector<std::uint16_t> single_block_program(Opcode code);

// The program followed by filler words past its end, enough for the interpreter to run every block
// of it specialised when the block's operation allows; without them, a program no longer than the
// longest block takes the general steps throughout.
std::vector<std::uint16_t> with_room(std::vector<std::uint16_t> rom);

// Frame position of the first input of `code`.
unsigned first_input_position(Opcode code);

// A simulation of a hand-written program, driven the way the environment drives the core.
class MachineRig {
public:
    explicit MachineRig(std::vector<std::uint16_t> rom, std::uint32_t target_type = 17);
    ~MachineRig();
    MachineRig(MachineRig const&) = delete;
    MachineRig& operator=(MachineRig const&) = delete;

    sim::SimState& state() { return *sim; }
    FbdvmRegisters const& regs() const { return sim->regs; }

    void set(std::uint16_t net, std::uint16_t value);
    std::uint16_t get(std::uint16_t net) const;

    // One program cycle block by block (load, evaluate) up to and including END, each block seeing
    // `ms` elapsed milliseconds. Returns the number of blocks stepped.
    unsigned step_cycle(std::uint16_t ms = 1);

    // The interpreter loop, `ms` milliseconds after the previous run.
    void run(std::uint16_t ms);

    // One cycle of the interpreter loop, which must end in END.
    void run_cycle(std::uint16_t ms = 1);

private:
    sim::SimState* sim = nullptr;
};

} // namespace kxapi::machine_tests
