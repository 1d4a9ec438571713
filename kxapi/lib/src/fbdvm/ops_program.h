#pragma once

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/fbdvm/fbdvm_registers.h"
#include "kxapi/lib/src/fbdvm/ops_common.h"
#include "kxapi/lib/src/sim/sim_host.h"

namespace kxapi::op {

// addr[0] holds the value word fetched after the LET word, addr[1] the target operand taken from
// the LET word itself; the write-back then stores the value in the target net.
inline void let(FbdvmRegisters& r)
{
    r.data[0] = r.addr[0];
    r.addr[0] = r.addr[1];
}

inline void main(FbdvmRegisters&)
{
    fbdvm_host_save_pc(fbdvm_context_ptr);
}

inline void end(FbdvmRegisters& r)
{
    fbdvm_host_restore_pc(fbdvm_context_ptr);
    r.status |= FBDVM_STATUS_CYCLE_DONE;
}

// The condition was read into data[1]; the operand word is the forward distance.
inline void jz(FbdvmRegisters& r)
{
    if (r.data[1] == 0)
        fbdvm_host_jump(fbdvm_context_ptr, r.addr[0]);
}

} // namespace kxapi::op
