#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"

namespace kxapi {

namespace sim {
struct SimState;
}

// The machine runs against one register block and one host (a simulation state) at a time, both
// named by these process-wide pointers. Whoever runs the machine points them at its own state
// first; nothing here is locked.
extern sim::SimState* fbdvm_context_ptr;
extern FbdvmRegisters* fbdvm_regs_ptr;

// Entry points; they use both pointers unchecked.
void fbdvm_reset();
void fbdvm_run();
void fbdvm_load();
void fbdvm_evaluate();
void fbdvm_execute_block();

// The read and write steps of the interpreter, also used by the operations that choose their
// inputs or outputs themselves.
void fbdvm_read_inputs(FbdvmRegisters& regs);
void fbdvm_write_outputs(FbdvmRegisters& regs);

// The simulator core's view of the machine: checks the pointers before calling in.
namespace fbdvm {

void init(sim::SimState* context, FbdvmRegisters* regs);
void reset();
void load();
void evaluate();
bool has_error();
void execute_block(FbdvmRegisters& regs);

} // namespace fbdvm

} // namespace kxapi
