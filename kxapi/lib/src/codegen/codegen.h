#pragma once

#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/result.h"
#include "kxapi/lib/src/target/target.h"

#include <cstdint>

namespace kxapi::codegen {

// A compiled program and whether it fits its device: ok, `LowROM` or `LowRAM`. A program that does
// not fit is still complete, so its use of ROM and RAM can be reported.
struct Compiled {
    target::Target target;
    Status fit;
};

// Orders, optimises and lays out the program of the root level `kfd` for a device type, in
// optimisation mode `mode`. Afterwards `kfd.blocks` holds the program's blocks in program order.
// Errors: those of the normalizer and the optimizer; `Compile` for an unknown device type;
// `Overflow` for a register address above 4095, a block id above 0xFFFF or a composite ending
// beyond word 0xFFFF; `Unknown` when a register address of the simulation target is taken.
Result<Compiled> compile(Kfd& kfd, std::uint32_t target_type, std::uint32_t mode);

} // namespace kxapi::codegen
