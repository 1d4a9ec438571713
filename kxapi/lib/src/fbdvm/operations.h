#pragma once

// The operations of the machine, one per opcode (MUX8 and MUX16, DUX8 and DUX16, COM8 and COM16,
// BUF and DMOV share theirs). Each sees its block only through the registers: the frame values
// in `data` (outputs first, then statics, then inputs), the operand words in `addr`, the
// descriptor in `ranges` and the elapsed milliseconds in `ticks`. They are defined in headers so
// that the interpreter loop can inline them into its block shapes.

#include "kxapi/lib/src/fbdvm/ops_arithmetic.h"
#include "kxapi/lib/src/fbdvm/ops_program.h"
#include "kxapi/lib/src/fbdvm/ops_selectors.h"
#include "kxapi/lib/src/fbdvm/ops_state.h"
#include "kxapi/lib/src/fbdvm/ops_text.h"
