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
// The loops over a block's frame positions have counts known at compile time.
#define KXAPI_FBDVM_UNROLL _Pragma("GCC unroll 20")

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

// One block of an opcode whose operation reaches only its frame (the operations table says which),
// with the descriptor's counts known here and every word of the block in the program: the same steps
// as load_block and run_loaded_block, on a copy of the frame that lives in this function. Nothing
// else can reach the copy, so the compiler keeps it in registers; on the register block itself
// every net write could have changed a frame value that the operation reads next. The operation
// touches only the positions from 0 to the end of the descriptor's ranges, which go back into the
// register block as the general steps leave them, one by one: a block copy is a byte store to the
// compiler, which may alias anything.
template <Opcode code>
KXAPI_FBDVM_INLINE void run_block(FbdvmRegisters& r, sim::SimState& state, FbdvmHostCursor& program,
                                  std::uint16_t ticks)
{
    sim::SimState* const host = &state;
    constexpr FbdvmRanges d = fbdvm_ops[code].ranges;
    static_assert(fbdvm_ops[code].frame_only);
    static_assert(d.out.from > 0 && d.imp.count > 0);
    constexpr unsigned operands = d.out.from;
    constexpr unsigned frame = std::max<unsigned>(d.out.count, d.imp.from + d.imp.count);
    constexpr unsigned first_input = d.imp.from;
    constexpr unsigned inputs_end = d.imp.from + d.imp.count;
    std::uint16_t addr[operands];
    std::uint16_t const* const words = program.take(operands);
    KXAPI_FBDVM_UNROLL
    for (unsigned k = 0; k < operands; ++k)
        addr[k] = words[k];
    FbdvmRegisters f;
    f.func = code;
    f.ticks = ticks;
    KXAPI_FBDVM_UNROLL
    for (unsigned k = 0; k < frame; ++k)
        f.data[k] = k >= first_input && k < inputs_end ? read_operand(host, addr[k]) : r.data[k];
    fbdvm_ops[code].handler(f);
    KXAPI_FBDVM_UNROLL
    for (unsigned k = 0; k < d.out.count; ++k)
        write_operand(host, addr[k], f.data[k]);
    r.func = code;
    KXAPI_FBDVM_UNROLL
    for (unsigned k = 0; k < operands; ++k)
        r.addr[k] = addr[k];
    KXAPI_FBDVM_UNROLL
    for (unsigned k = 0; k < frame; ++k)
        r.data[k] = f.data[k];
}

// The range register as the general steps leave it after a block of `code`: every count consumed,
// nothing left to fetch.
FbdvmRanges ranges_left_by(std::uint16_t code)
{
    return FbdvmRanges{{0, 0}, {0, fbdvm_ops[code].ranges.imp.from}};
}

// A block of `code` runs specialised when its operation reaches only the frame.
template <Opcode code>
KXAPI_FBDVM_INLINE bool run_if_frame_only(FbdvmRegisters& r, sim::SimState& host, FbdvmHostCursor& program,
                                          std::uint16_t ticks)
{
    if constexpr (code < opcode::COUNT && fbdvm_ops[code].frame_only) {
        run_block<code>(r, host, program, ticks);
        return true;
    } else {
        return false;
    }
}

// One case for every word below 64, so that the switch covers every opcode the operations table
// has and compiles to one jump table.
#define KXAPI_FBDVM_CASE(n)                                                                                  \
    case (n):                                                                                                \
        return run_if_frame_only<(n)>(r, host, program, ticks);
#define KXAPI_FBDVM_CASES4(n)                                                                                \
    KXAPI_FBDVM_CASE(n) KXAPI_FBDVM_CASE(n + 1) KXAPI_FBDVM_CASE(n + 2) KXAPI_FBDVM_CASE(n + 3)
#define KXAPI_FBDVM_CASES16(n)                                                                               \
    KXAPI_FBDVM_CASES4(n) KXAPI_FBDVM_CASES4(n + 4) KXAPI_FBDVM_CASES4(n + 8) KXAPI_FBDVM_CASES4(n + 12)
static_assert(opcode::COUNT <= 64, "the dispatch switch has cases for the words below 64");

// Runs the block that starts with `word` specialised, its words all in the program; false for a
// word that takes the general steps.
KXAPI_FBDVM_INLINE bool run_specialised(std::uint16_t word, FbdvmRegisters& r, sim::SimState& host,
                                        FbdvmHostCursor& program, std::uint16_t ticks)
{
    switch (word) {
        KXAPI_FBDVM_CASES16(0)
        KXAPI_FBDVM_CASES16(16)
        KXAPI_FBDVM_CASES16(32)
        KXAPI_FBDVM_CASES16(48)
    default:
        return false;
    }
}

#undef KXAPI_FBDVM_CASES16
#undef KXAPI_FBDVM_CASES4
#undef KXAPI_FBDVM_CASE
#undef KXAPI_FBDVM_UNROLL
#undef KXAPI_FBDVM_INLINE

// Runs blocks until the cycle is finished or an invalid word stops the machine.
void run_blocks(FbdvmRegisters& r, sim::SimState& host)
{
    // Nothing a block does changes the elapsed time.
    std::uint16_t const ticks = r.ticks;
    // Whether the last block ran specialised. Such a block leaves the range register to be set
    // when the general steps take over: a byte store may alias anything, and the compiler would
    // reload what it holds in registers after each one.
    bool specialised = false;
    FbdvmHostCursor program(host, FBDVM_LONGEST_BLOCK);
    for (;;) {
        std::uint16_t word;
        if (program.has_room()) {
            word = *program.take(1);
            if (run_specialised(word, r, host, program, ticks)) {
                specialised = true;
                continue;
            }
        } else {
            // Near the end of the program every block takes the general steps, which fetch word
            // by word and deliver END past the end.
            program.fetch(&word, 1);
        }
        // program flow, the selectors that read or write nets themselves, JZ and LET words
        if (specialised)
            r.ranges = ranges_left_by(r.func);
        specialised = false;
        program.store();
        if (!load_block(r, &host, word))
            return;
        run_loaded_block(r, &host);
        if (r.status != 0)
            return;
        program.load();
    }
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
    run_blocks(r, *host);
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
