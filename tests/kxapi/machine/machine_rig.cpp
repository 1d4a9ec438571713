/*
 * Builds small programs word by word and runs them on a simulation that the rig owns from
 * construction to destruction. Operand words name nets, so a test sets input nets, runs a cycle
 * and reads the result nets back. step_cycle loads and evaluates one block at a time, while run
 * and run_cycle hand the registers of the same simulation to the interpreter loop.
 */
#include "machine_rig.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/fbdvm/fbdvm_ops.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kxapi::machine_tests {

std::uint16_t frame_net(unsigned position)
{
    return std::uint16_t(FRAME_NET + position);
}

std::vector<std::uint16_t> single_block_program(Opcode code)
{
    std::vector<std::uint16_t> rom{opcode::MAIN, code};
    for (unsigned k = 0; k < opcode_descriptor(code)->operand_words; ++k)
        rom.push_back(frame_net(k));
    rom.push_back(opcode::END);
    return rom;
}

std::vector<std::uint16_t> with_room(std::vector<std::uint16_t> rom)
{
    rom.insert(rom.end(), FBDVM_LONGEST_BLOCK, opcode::END);
    return rom;
}

unsigned first_input_position(Opcode code)
{
    OpcodeArity arity = opcode_arity(code).value();
    return arity.outputs + arity.statics;
}

MachineRig::MachineRig(std::vector<std::uint16_t> rom, std::uint32_t target_type)
{
    Result<target::Target> compiled = target::Target::create(target_type);
    if (!compiled)
        throw std::invalid_argument("unknown target type");
    compiled->rom = std::move(rom);
    // One entry per program word, counted on compiled->rom because the parameter has already been
    // moved from.
    compiled->ids.assign(compiled->rom.size(), 0);
    compiled->tags.assign(compiled->rom.size(), 0);
    int ok = 0;
    kxapi3_sim_create(&*compiled, &ok, &sim);
}

MachineRig::~MachineRig()
{
    kxapi3_sim_free(sim);
}

void MachineRig::set(std::uint16_t net, std::uint16_t value)
{
    kxapi3_sim_set_net_value(sim, net, value);
}

std::uint16_t MachineRig::get(std::uint16_t net) const
{
    return kxapi3_sim_get_net_value(sim, net);
}

unsigned MachineRig::step_cycle(std::uint16_t ms)
{
    kxapi3_sim_set_clock(sim, ms);
    for (unsigned blocks = 1; blocks < 100000; ++blocks) {
        if (kxapi3_sim_load(sim) != 0 || (sim->regs.status & FBDVM_STATUS_ERROR)) {
            ADD_FAILURE() << "the machine stopped on an invalid word";
            return 0;
        }
        // END is noted before the evaluation but acted on after it, so the END block is evaluated
        // and counted too: MAIN, one block and END return 3.
        bool const end = kxapi3_sim_current_opcode(sim) == opcode::END;
        if (kxapi3_sim_evaluate(sim) != 0) {
            ADD_FAILURE() << "the evaluation failed";
            return 0;
        }
        if (end)
            return blocks;
    }
    ADD_FAILURE() << "the cycle never reached END";
    return 0;
}

void MachineRig::run(std::uint16_t ms)
{
    // The interpreter works on whichever registers it was last pointed at, so each run points it
    // at this simulation first.
    fbdvm::init(sim, &sim->regs);
    // The sum is cut to 16 bits, so the clock wraps: 0xFFFF plus 2 ms gives 1.
    sim->regs.clock = std::uint16_t(sim->regs.clock + ms);
    fbdvm_run();
}

void MachineRig::run_cycle(std::uint16_t ms)
{
    run(ms);
    EXPECT_EQ(sim->regs.status, FBDVM_STATUS_CYCLE_DONE);
}

} // namespace kxapi::machine_tests
