/*
 * Runs the whole compilation, from a block diagram to program words for one target. Each step
 * changes the same `kfd` or `target` and relies on the steps before it, and the first error ends
 * the run.
 */
#include "kxapi/lib/src/codegen/codegen.h"

#include "kxapi/lib/src/codegen/codegen_steps.h"
#include "kxapi/lib/src/normalizer/normalizer.h"
#include "kxapi/lib/src/optimizer/optimizer.h"

namespace kxapi::codegen {

namespace {

Status fit_of(target::Target const& target)
{
    // ROM is checked before RAM, so a program too big for both reports LowROM.
    if (target.rom.size() > target.rom_size_w)
        return Error::LowROM;
    if (target.int_space.free() < 0 || target.bit_space.free() < 0)
        return Error::LowRAM;
    return {};
}

} // namespace

Result<Compiled> compile(Kfd& kfd, std::uint32_t target_type, std::uint32_t mode)
{
    if (Status s = normalizer::normalize(kfd); !s)
        return s.error();
    if (Status s = optimizer::optimize(kfd, mode); !s)
        return s.error();
    auto made = target::Target::create(target_type);
    if (!made)
        return Error::Compile;
    target::Target target = std::move(*made);
    target.opt_level = mode;
    if (Status s = reserve_registers(kfd, target); !s)
        return s.error();
    if (Status s = allocate_cells(kfd, target); !s)
        return s.error();
    if (Status s = append_state_copies(kfd); !s)
        return s.error();
    if (Status s = set_jump_distances(kfd); !s)
        return s.error();
    if (Status s = emit(kfd, target); !s)
        return s.error();
    // Must be worked out before the return, which moves the target away.
    Status const fit = fit_of(target);
    return Compiled{std::move(target), fit};
}

} // namespace kxapi::codegen
