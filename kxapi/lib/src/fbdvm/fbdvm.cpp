#include "kxapi/lib/src/fbdvm/fbdvm.h"

#include "kxapi/lib/src/fbdvm/fbdvm_ops.h"
#include "kxapi/lib/src/fbdvm/operations.h"
#include "kxapi/lib/src/program_word.h"
#include "kxapi/lib/src/sim/sim_host.h"
#include "kxapi/lib/src/stop.h"

#include <algorithm>

namespace kxapi {

sim::SimState* fbdvm_context_ptr = nullptr;
FbdvmRegisters* fbdvm_regs_ptr = nullptr;

namespace {

// The interpreter's innermost steps, inlined into every block shape.
#define KXAPI_FBDVM_INLINE [[gnu::always_inline]] inline

KXAPI_FBDVM_INLINE std::uint16_t read_operand(sim::SimState const* host, std::uint16_t operand)
{
    std::uint16_t const v = kxapi3_sim_get_net_value(host, operand);
    return program_word::operand_inverted(operand) ? std::uint16_t(v == 0) : v;
}

KXAPI_FBDVM_INLINE void write_operand(sim::SimState* host, std::uint16_t operand, std::uint16_t v)
{
    kxapi3_sim_set_net_value(host, operand,
                             program_word::operand_inverted(operand) ? std::uint16_t(v == 0) : v);
}

// The frame positions a range covers, clipped to the registers.
unsigned range_end(FbdvmRange range)
{
    return std::min<unsigned>(unsigned(range.from) + range.count, FBDVM_ARG_REGS_COUNT);
}

void read_inputs(FbdvmRegisters& r, sim::SimState const* host)
{
    unsigned const end = range_end(r.ranges.imp);
    for (unsigned k = r.ranges.imp.from; k < end; ++k)
        r.data[k] = read_operand(host, r.addr[k]);
    r.ranges.imp.count = 0;
}

void write_outputs(FbdvmRegisters& r, sim::SimState* host)
{
    unsigned const end = range_end(r.ranges.out);
    for (unsigned k = r.ranges.out.from; k < end; ++k)
        write_operand(host, r.addr[k], r.data[k]);
    r.ranges.out.count = 0;
}

// Decodes a program word into func and ranges; false on an invalid word.
bool decode(FbdvmRegisters& r, std::uint16_t word)
{
    if (word < opcode::COUNT) {
        r.func = word;
    } else {
        r.addr[1] = program_word::jz_let_operand(word);
        switch (word & program_word::KIND_MASK) {
        case program_word::JZ:
            r.func = opcode::JZ;
            break;
        case program_word::LET:
            r.func = opcode::LET;
            break;
        default:
            return false;
        }
    }
    r.ranges = fbdvm_ops[r.func].ranges;
    return true;
}

// Steps 2 to 5 of the interpreter for any word: fetch, decode, operands, inputs. False when the
// word is invalid (the machine has stopped).
bool load_block(FbdvmRegisters& r, sim::SimState* host, std::uint16_t word)
{
    if (!decode(r, word)) {
        r.status |= FBDVM_STATUS_ERROR;
        return false;
    }
    fbdvm_host_fetch(host, r.addr, r.ranges.out.from);
    r.ranges.out.from = 0;
    read_inputs(r, host);
    return true;
}

void run_loaded_block(FbdvmRegisters& r, sim::SimState* host)
{
    fbdvm_ops[r.func].handler(r);
    write_outputs(r, host);
}

// One block of an opcode whose operation reads and writes only what its descriptor says, with
// the descriptor's counts known here: the same steps as load_block and run_loaded_block.
template <Opcode code>
KXAPI_FBDVM_INLINE void run_block(FbdvmRegisters& r, sim::SimState& state)
{
    sim::SimState* const host = &state;
    constexpr FbdvmRanges d = fbdvm_ops[code].ranges;
    static_assert(code != opcode::LET && code != opcode::JZ && code != opcode::COM8 &&
                  code != opcode::COM16 && code != opcode::DOM8 && code != opcode::DOM16);
    r.func = code;
    fbdvm_host_fetch(host, r.addr, d.out.from);
    for (unsigned k = d.imp.from; k < d.imp.from + d.imp.count; ++k)
        r.data[k] = read_operand(host, r.addr[k]);
    fbdvm_ops[code].handler(r);
    for (unsigned k = 0; k < d.out.count; ++k)
        write_operand(host, r.addr[k], r.data[k]);
    // The range register as the general steps leave it: every count consumed, nothing left to fetch.
    r.ranges = FbdvmRanges{{0, 0}, {0, d.imp.from}};
}

#undef KXAPI_FBDVM_INLINE

// Runs the block that starts with `word`; false when the word is invalid.
bool run_block(FbdvmRegisters& r, sim::SimState& host, std::uint16_t word)
{
    using namespace opcode;
    // clang-format off
    switch (word) {
    case AND: run_block<AND>(r, host); return true;
    case OR: run_block<OR>(r, host); return true;
    case GE: run_block<GE>(r, host); return true;
    case DIV: run_block<DIV>(r, host); return true;
    case MUL: run_block<MUL>(r, host); return true;
    case XOR: run_block<XOR>(r, host); return true;
    case MOD: run_block<MOD>(r, host); return true;
    case ADD: run_block<ADD>(r, host); return true;
    case SUB: run_block<SUB>(r, host); return true;
    case GT: run_block<GT>(r, host); return true;
    case LE: run_block<LE>(r, host); return true;
    case LT: run_block<LT>(r, host); return true;
    case EQ: run_block<EQ>(r, host); return true;
    case NOT: run_block<NOT>(r, host); return true;
    case BAND: run_block<BAND>(r, host); return true;
    case BOR: run_block<BOR>(r, host); return true;
    case BXOR: run_block<BXOR>(r, host); return true;
    case BNOT: run_block<BNOT>(r, host); return true;
    case SL: run_block<SL>(r, host); return true;
    case SR: run_block<SR>(r, host); return true;
    case TSR: run_block<TSR>(r, host); return true;
    case TRS: run_block<TRS>(r, host); return true;
    case TD: run_block<TD>(r, host); return true;
    case TT: run_block<TT>(r, host); return true;
    case DLYN: run_block<DLYN>(r, host); return true;
    case DLYF: run_block<DLYF>(r, host); return true;
    case PCNT: run_block<PCNT>(r, host); return true;
    case RFDET: run_block<RFDET>(r, host); return true;
    case PWM: run_block<PWM>(r, host); return true;
    case RND: run_block<RND>(r, host); return true;
    case MUX8: run_block<MUX8>(r, host); return true;
    case DUX8: run_block<DUX8>(r, host); return true;
    case MUX16: run_block<MUX16>(r, host); return true;
    case DUX16: run_block<DUX16>(r, host); return true;
    case COM2: run_block<COM2>(r, host); return true;
    case DOM2: run_block<DOM2>(r, host); return true;
    case MOV: run_block<MOV>(r, host); return true;
    case FFDET: run_block<FFDET>(r, host); return true;
    case TJK: run_block<TJK>(r, host); return true;
    case DIVI: run_block<DIVI>(r, host); return true;
    case ITOA: run_block<ITOA>(r, host); return true;
    case ATOI: run_block<ATOI>(r, host); return true;
    case RSL: run_block<RSL>(r, host); return true;
    case RSR: run_block<RSR>(r, host); return true;
    case BUF: run_block<BUF>(r, host); return true;
    case MAP: run_block<MAP>(r, host); return true;
    case DMOV: run_block<DMOV>(r, host); return true;
    default:
        // program flow, the selectors that read or write nets themselves, JZ and LET words
        if (!load_block(r, &host, word))
            return false;
        run_loaded_block(r, &host);
        return true;
    }
    // clang-format on
}

void clear_dom_initialised(FbdvmRegisters& r)
{
    if (r.func == opcode::DOM8)
        r.data[8] &= 0xFEFF;
    else if (r.func == opcode::DOM16)
        r.data[16] &= 0xFEFF;
}

} // namespace

void fbdvm_read_inputs(FbdvmRegisters& r)
{
    read_inputs(r, fbdvm_context_ptr);
}

void fbdvm_write_outputs(FbdvmRegisters& r)
{
    write_outputs(r, fbdvm_context_ptr);
}

void fbdvm_reset()
{
    *fbdvm_regs_ptr = FbdvmRegisters{};
    fbdvm_host_clear_nets(fbdvm_context_ptr);
    fbdvm_host_reset_pc(fbdvm_context_ptr);
}

void fbdvm_run()
{
    FbdvmRegisters& r = *fbdvm_regs_ptr;
    sim::SimState* const host = fbdvm_context_ptr;
    std::uint16_t const elapsed = std::uint16_t(r.clock - r.ticks);
    r.clock = elapsed;
    r.ticks = elapsed;
    r.status &= std::uint8_t(~FBDVM_STATUS_CYCLE_DONE);
    if (r.status != 0)
        return;
    if (!host)
        sim_stop_on_null_state();
    if (r.flags & FBDVM_FLAG_SINGLE_BLOCK) {
        std::uint16_t word;
        fbdvm_host_fetch(host, &word, 1);
        load_block(r, host, word);
        return;
    }
    do {
        std::uint16_t word;
        fbdvm_host_fetch(host, &word, 1);
        if (!run_block(r, *host, word))
            return;
    } while (r.status == 0);
}

void fbdvm_load()
{
    FbdvmRegisters& r = *fbdvm_regs_ptr;
    r.clock = r.debug_clock;
    r.ticks = 0;
    r.flags |= FBDVM_FLAG_SINGLE_BLOCK;
    fbdvm_run();
    // A LET shows its value and target in the registers before the second half of the step.
    if (r.func == opcode::LET)
        op::let(r);
}

void fbdvm_evaluate()
{
    FbdvmRegisters& r = *fbdvm_regs_ptr;
    // A machine stopped on an invalid word has no block loaded: running the previous one again
    // would write stale values into the nets.
    if (r.status & FBDVM_STATUS_ERROR)
        return;
    // In stepping, DOM8 and DOM16 always clear all their outputs before routing the value.
    clear_dom_initialised(r);
    if (r.func != opcode::LET)
        fbdvm_ops[r.func].handler(r);
    write_outputs(r, fbdvm_context_ptr);
}

void fbdvm_execute_block()
{
    FbdvmRegisters& r = *fbdvm_regs_ptr;
    if (r.func >= opcode::COUNT) {
        r.status |= FBDVM_STATUS_ERROR;
        return;
    }
    // Without nets a selector cannot read its selected input itself: take it from the frame.
    bool const selector = r.func == opcode::COM8 || r.func == opcode::COM16;
    unsigned const inputs = r.func == opcode::COM16 ? 16 : 8;
    std::uint16_t const sel = selector ? r.data[inputs + 1] : 0;
    std::uint16_t const selected = sel < inputs ? r.data[sel + 1] : 0;
    fbdvm_ops[r.func].handler(r);
    if (selector)
        r.data[0] = selected;
}

namespace fbdvm {

namespace {

void check_pointers()
{
    if (!fbdvm_context_ptr)
        stop_library("assertion failed: !fbdvm_context_ptr.is_null()");
    if (!fbdvm_regs_ptr)
        stop_library("assertion failed: !fbdvm_regs_ptr.is_null()");
}

} // namespace

void init(sim::SimState* context, FbdvmRegisters* regs)
{
    if (!context)
        stop_library("assertion failed: !fbdvmcontext.is_null()");
    if (!regs)
        stop_library("assertion failed: !fbdvmregs.is_null()");
    fbdvm_context_ptr = context;
    fbdvm_regs_ptr = regs;
}

void reset()
{
    check_pointers();
    fbdvm_reset();
}

void load()
{
    check_pointers();
    fbdvm_load();
}

void evaluate()
{
    check_pointers();
    fbdvm_evaluate();
}

bool has_error()
{
    check_pointers();
    return fbdvm_regs_ptr->status > FBDVM_STATUS_CYCLE_DONE;
}

void execute_block(FbdvmRegisters& regs)
{
    fbdvm_regs_ptr = &regs;
    fbdvm_execute_block();
}

} // namespace fbdvm

} // namespace kxapi
