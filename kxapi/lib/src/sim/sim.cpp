/*
 * Runs compiled programs in simulation and evaluates single blocks on constant inputs. A caller
 * creates a state, then for each block calls load, which records where the block starts, and
 * evaluate, which executes it; the queries read the registers and nets left behind. The machine
 * reaches its state through process-wide pointers, so the calls that run it aim these first, and
 * code that ends the life of a state or a register block has to clear them.
 */
#include "kxapi/lib/src/sim/sim.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/stop.h"

#include <algorithm>

namespace kxapi {

void sim_stop_on_null_state()
{
    stop_library("assertion failed: !sim.is_null()");
}

void sim_stop_on_null_destination()
{
    stop_library("assertion failed: !dst.is_null()");
}

namespace {

sim::SimState* checked(sim::SimState* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    return sim;
}

sim::SimState const* checked(sim::SimState const* sim)
{
    if (!sim)
        sim_stop_on_null_state();
    return sim;
}

void point_machine_at(sim::SimState* sim)
{
    fbdvm::init(sim, &sim->regs);
}

} // namespace

// The state takes its own copy of the target, so the caller may change or free the original
// afterwards. On a null target neither ok nor state is written.
int kxapi3_sim_create(target::Target const* compiled, int* ok, sim::SimState** state)
{
    if (!compiled)
        return 0;
    auto* sim = new sim::SimState(*compiled);
    kxapi3_sim_reset(sim);
    *state = sim;
    *ok = 1;
    return 1;
}

void kxapi3_sim_free(sim::SimState* sim)
{
    if (!sim)
        return;
    // Leave no pointer of the machine at a state that is gone.
    if (fbdvm_context_ptr == sim)
        fbdvm_context_ptr = nullptr;
    if (fbdvm_regs_ptr == &sim->regs)
        fbdvm_regs_ptr = nullptr;
    delete sim;
}

void kxapi3_sim_reset(sim::SimState* sim)
{
    checked(sim)->nets.fill(0);
    point_machine_at(sim);
    fbdvm::reset();
}

void kxapi3_sim_set_clock(sim::SimState* sim, int clock)
{
    checked(sim)->regs.debug_clock = std::uint16_t(clock);
}

int kxapi3_sim_load(sim::SimState* sim)
{
    point_machine_at(checked(sim));
    if (fbdvm::has_error())
        return 0;
    // Remembered before the load, since pc moves on as words are fetched; the record index is
    // looked up by this start.
    sim->block_pc = sim->pc;
    fbdvm::load();
    return fbdvm::has_error() ? 1 : 0;
}

int kxapi3_sim_evaluate(sim::SimState* sim)
{
    point_machine_at(checked(sim));
    fbdvm::evaluate();
    return fbdvm::has_error() ? 1 : 0;
}

std::uint32_t kxapi3_sim_current_record_index(sim::SimState const* sim)
{
    // A program without a closing END leaves the machine past its last word.
    std::vector<std::uint32_t> const& ids = checked(sim)->program.ids;
    return sim->block_pc < ids.size() ? ids[sim->block_pc] : 0;
}

std::uint16_t kxapi3_sim_current_opcode(sim::SimState const* sim)
{
    return checked(sim)->regs.func;
}

std::uint32_t kxapi3_sim_output_count(sim::SimState const* sim)
{
    Result<OpcodeArity> arity = opcode_arity(checked(sim)->regs.func);
    return arity ? arity->outputs : 0;
}

std::uint16_t kxapi3_sim_output_net_index(sim::SimState const* sim, std::uint32_t i)
{
    checked(sim);
    // The bound is the size of the register array, not the block's output count; that comes from
    // kxapi3_sim_output_count.
    if (i >= FBDVM_ARG_REGS_COUNT)
        stop_library("assertion failed: i < FBDVM_ARG_REGS_COUNT");
    return program_word::operand_net(sim->regs.addr[i]);
}

void kxapi3_sim_get_all_net_values(sim::SimState const* sim, std::uint16_t* destination)
{
    // The destination needs room for all NET_COUNT values, 4096 of them.
    std::copy(checked(sim)->nets.begin(), sim->nets.end(), destination);
}

namespace sim {

Status fold_block(Opcode opcode, std::uint16_t clock, std::uint16_t const* inputs, std::uint16_t* outputs)
{
    OpcodeTemplate const* shape = opcode_template(opcode);
    Result<OpcodeArity> arity = opcode_arity(opcode);
    if (!shape || !arity)
        return Error::Parsing;
    if (!shape->foldable)
        return Error::Unknown;
    FbdvmRegisters regs{};
    regs.func = opcode;
    regs.clock = clock;
    // The data registers hold outputs first, then statics, then inputs: with one output and no
    // statics the first input goes to data[1].
    std::copy_n(inputs, arity->inputs, regs.data + arity->outputs + arity->statics);
    if (opcode == opcode::LET)
        regs.addr[0] = inputs[0];
    fbdvm::execute_block(regs);
    // The block lives on this stack frame only; leave no pointer of the machine at it.
    fbdvm_regs_ptr = nullptr;
    if (regs.status > FBDVM_STATUS_CYCLE_DONE)
        return Error::Unknown;
    std::copy_n(regs.data, arity->outputs, outputs);
    return Status();
}

} // namespace sim

} // namespace kxapi
