// The function-block machine on a synthetic program of 1,000 blocks of mixed operations (logic,
// comparison, arithmetic, timers, triggers, counters), beside a hand-written native loop that
// computes the same blocks on the same nets. Prints nanoseconds per program word and per block,
// and the ratio of machine to native time.

#include "console_format.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/sim/sim.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace kxapi;
using namespace kxapi::opcode;

// Measures the interpreter against native code on one generated program, kept both as program
// words for the machine and as a list of blocks for the native loop. Both sides get the same
// parameters and the same inputs in each cycle and keep their whole state in an array of nets, so
// the arrays can be compared directly. The machine benchmark makes that comparison first and
// refuses to run when the two differ. The closing figures come from RatioReporter, which main
// reads after all benchmarks have run.
constexpr unsigned BLOCK_COUNT = 1000;
constexpr std::uint16_t FIRST_INPUT_NET = 1; // nets 1 .. 32 change every cycle
constexpr unsigned INPUT_NETS = 32;
constexpr std::uint16_t FIRST_PARAMETER_NET = 40; // nets 40 .. 47 hold delays, periods, fills
constexpr unsigned PARAMETER_NETS = 8;
// Blocks take their nets from here upward, at most three each (an output and two statics), so
// 1,000 blocks stay below net 3100. That range must fit into sim::NET_COUNT.
constexpr std::uint16_t FIRST_BLOCK_NET = 100;

// Block b takes entry b % 20, so each opcode occurs 50 times among the 1,000 blocks.
constexpr Opcode MIX[] = {AND, OR,  XOR, NOT, GE, GT,    EQ,   LT,   ADD, SUB,
                          MUL, DIV, TSR, TRS, TT, RFDET, DLYN, DLYF, PWM, PCNT};

// One block of the synthetic program: its opcode and the nets of its frame.
struct SynthBlock {
    Opcode code;
    std::uint16_t out;
    // Entries beyond what the opcode uses stay 0.
    std::array<std::uint16_t, 2> statics;
    std::array<std::uint16_t, 3> inputs;
};

// The same program in two forms; blocks and words must be in the same order, or the two sides
// would compute different nets.
struct Synthetic {
    std::vector<SynthBlock> blocks;
    std::vector<std::uint16_t> rom;
};

Synthetic make_program()
{
    Synthetic p;
    std::uint32_t seed = 12345;
    auto random = [&seed] {
        // The 32-bit arithmetic wraps by definition, so each run generates the same program. The
        // upper half is returned because the low bits of such a generator repeat after short
        // periods.
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    std::uint16_t next_net = FIRST_BLOCK_NET;
    std::vector<std::uint16_t> readable;
    for (unsigned i = 0; i < INPUT_NETS; ++i)
        readable.push_back(std::uint16_t(FIRST_INPUT_NET + i));
    p.rom.push_back(MAIN);
    for (unsigned b = 0; b < BLOCK_COUNT; ++b) {
        SynthBlock block{MIX[b % std::size(MIX)], 0, {0, 0}, {0, 0, 0}};
        OpcodeArity arity = opcode_arity(block.code).value();
        block.out = next_net++;
        for (unsigned s = 0; s < arity.statics; ++s)
            block.statics[s] = next_net++;
        // Only the input nets and the outputs of earlier blocks can be drawn, since a block's own
        // output joins the list afterwards. Hence no block reads a result that is computed later
        // in the same cycle. The first block chooses among 32 nets, the last among 1,031.
        for (unsigned i = 0; i < arity.inputs; ++i)
            block.inputs[i] = readable[random() % readable.size()];
        // Timers take their delay, period and fill from the parameter nets.
        if (block.code == DLYN || block.code == DLYF)
            block.inputs[1] = std::uint16_t(FIRST_PARAMETER_NET + random() % PARAMETER_NETS);
        if (block.code == PWM) {
            // Inputs 0 and 1 are the period and the fill; input 2, which switches the block on,
            // stays an ordinary net.
            block.inputs[0] = std::uint16_t(FIRST_PARAMETER_NET + random() % PARAMETER_NETS);
            block.inputs[1] = std::uint16_t(FIRST_PARAMETER_NET + random() % PARAMETER_NETS);
        }
        readable.push_back(block.out);
        // A frame is the opcode, the output, the statics and then the inputs, so a block with one
        // static and two inputs takes five words.
        p.rom.push_back(block.code);
        p.rom.push_back(block.out);
        for (unsigned s = 0; s < arity.statics; ++s)
            p.rom.push_back(block.statics[s]);
        for (unsigned i = 0; i < arity.inputs; ++i)
            p.rom.push_back(block.inputs[i]);
        p.blocks.push_back(block);
    }
    p.rom.push_back(END);
    return p;
}

Synthetic const& program()
{
    // Built at the first call and then shared, so all benchmarks run the identical program.
    static const Synthetic p = make_program();
    return p;
}

using Nets = std::array<std::uint16_t, sim::NET_COUNT>;

void set_parameters(Nets& nets)
{
    // The values are 3, 8, 13 and so on up to 38.
    for (unsigned i = 0; i < PARAMETER_NETS; ++i)
        nets[FIRST_PARAMETER_NET + i] = std::uint16_t(3 + 5 * i);
}

void set_inputs(Nets& nets, std::uint32_t cycle)
{
    // The shift makes a net step every 1, 2, 4, 8 or 16 cycles, depending on i % 5, and the values
    // stay within 0 to 10. For i = 6 in cycle 10 this is (5 + 42) % 11 = 3.
    for (unsigned i = 0; i < INPUT_NETS; ++i)
        nets[FIRST_INPUT_NET + i] = std::uint16_t(((cycle >> (i % 5)) + i * 7) % 11);
}

// The native loop: every block hand-written on the nets, ticks fixed at 1 ms.
std::uint16_t advance(std::uint16_t counter)
{
    return std::uint16_t(counter + 1);
}

// Runs the blocks in program order and writes straight into the nets, so a later block sees the
// outputs of this cycle, while the statics carry state over to the next one.
void native_cycle(std::vector<SynthBlock> const& blocks, Nets& n)
{
    for (SynthBlock const& b : blocks) {
        // An unused entry leads to net 0, a valid index, so the lookups need no check of the
        // opcode.
        std::uint16_t const x = n[b.inputs[0]];
        std::uint16_t const y = n[b.inputs[1]];
        std::uint16_t& o = n[b.out];
        std::uint16_t& s1 = n[b.statics[0]];
        std::uint16_t& s2 = n[b.statics[1]];
        switch (b.code) {
        case AND:
            o = x && y;
            break;
        case OR:
            o = x || y;
            break;
        case XOR:
            // Compares truth values, not bits: 5 and 3 are both true and give 0.
            o = (x != 0) != (y != 0);
            break;
        case NOT:
            o = x == 0;
            break;
        case GE:
            o = x >= y;
            break;
        case GT:
            o = x > y;
            break;
        case EQ:
            o = x == y;
            break;
        case LT:
            o = x < y;
            break;
        case ADD:
            o = std::uint16_t(x + y);
            break;
        case SUB:
            o = std::uint16_t(x - y);
            break;
        case MUL:
            // Widened first, because two 16-bit operands would be promoted to int, and 65535 *
            // 65535 overflows it.
            o = std::uint16_t(std::uint32_t(x) * y);
            break;
        case DIV:
            // A division by zero yields 65535.
            o = y ? std::uint16_t(x / y) : std::uint16_t(0xFFFF);
            break;
        case TSR:
            // Setting wins here, and resetting wins in TRS below: with x = 5 and y = 1 the first
            // gives 5 and the second 0. The value of x itself is stored, not 1.
            if (x)
                s1 = x;
            else if (y)
                s1 = 0;
            o = s1;
            break;
        case TRS:
            if (y)
                s1 = 0;
            else if (x)
                s1 = x;
            o = s1;
            break;
        case TT:
            // Bit 0 of s2 remembers that y was already on, so only its rising edge acts. The edge
            // is used up even when x is 0 and nothing toggles.
            if (y) {
                if (!(s2 & 1)) {
                    s2 |= 1;
                    if (x)
                        s1 = s1 ? 0 : x;
                }
            } else {
                s2 &= 0xFFFE;
            }
            o = s1;
            break;
        case RFDET: {
            // The pulse lasts one cycle: the inputs 0, 4, 4, 0, 4 give 0, 1, 0, 0, 1.
            std::uint16_t pulse = 0;
            if (!x)
                s1 &= 0xFFFE;
            else if (!(s1 & 1)) {
                pulse = 1;
                s1 |= 1;
            }
            o = pulse;
            break;
        }
        case DLYN:
            if (!x) {
                s1 = 0;
                o = 0;
            } else {
                // A count of 0 means that the delay is not running, so counting starts at 1. With
                // y = 3 the count reaches 4 in the fourth cycle, and x then passes through.
                s1 = s1 ? advance(s1) : 1;
                if (y < s1) {
                    // Holds the count just past the delay; left to grow, it would wrap round to 0
                    // and drop the output while x is still on.
                    s1 = std::uint16_t(y + 1);
                    o = x;
                } else {
                    o = 0;
                }
            }
            break;
        case DLYF:
            if (x) {
                s1 = x;
                s2 = 0;
            } else if (s1) {
                // s1 keeps the last value of x that was on, and s2 counts the cycles since x went
                // off. With y = 3 the output holds for three such cycles and falls to 0 in the
                // fourth.
                s2 = s2 ? advance(s2) : 1;
                if (y < s2)
                    s1 = 0;
            }
            o = s1;
            break;
        case PWM:
            if (!n[b.inputs[2]]) {
                s1 = 0;
                o = 0;
            } else {
                s1 = s1 ? advance(s1) : 1;
                // The count runs from 1 to the period and starts over: with x = 8 it goes from 9
                // back to 1. With y = 3 the output is on for counts 1 to 3, three cycles out of
                // eight.
                if (x < s1)
                    s1 = std::uint16_t(s1 - x);
                o = y >= s1;
            }
            break;
        case PCNT: {
            std::uint16_t const reset = n[b.inputs[2]];
            // Clearing s2 also forgets the edges, so an input that is still on when the reset ends
            // is counted once more.
            if (reset) {
                s1 = 0;
                s2 = 0;
                o = 0;
                break;
            }
            // Bits 0 and 1 of s2 remember the up and the down input, so each counts on its rising
            // edge only. Two edges in one cycle cancel out, and counting down from 0 gives 65535.
            if (!x)
                s2 &= 0xFFFE;
            else if (!(s2 & 1)) {
                ++s1;
                s2 |= 1;
            }
            if (!y)
                s2 &= 0xFFFD;
            else if (!(s2 & 2)) {
                --s1;
                s2 |= 2;
            }
            o = s1;
            break;
        }
        default:
            break;
        }
    }
}

// A simulation state of the synthetic program, reset, with its parameters set.
struct MachineUnderTest {
    MachineUnderTest()
    {
        target::Target t = target::Target::create(17).value();
        t.rom = program().rom;
        // The ids and tags run parallel to the program, one entry for each word.
        t.ids.assign(t.rom.size(), 0);
        t.tags.assign(t.rom.size(), 0);
        int ok = 0;
        kxapi3_sim_create(&t, &ok, &sim);
        set_parameters(sim->nets);
    }
    ~MachineUnderTest() { kxapi3_sim_free(sim); }
    void cycle(std::uint32_t n)
    {
        set_inputs(sim->nets, n);
        // fbdvm_run takes no arguments, so the state it is to work on has to be set up here first.
        fbdvm::init(sim, &sim->regs);
        // One tick per cycle, as the native loop's advance assumes; any other step would make the
        // timers disagree.
        ++sim->regs.clock;
        fbdvm_run();
    }
    // Owned by this object and freed in its destructor; a copy would hold the same pointer, so
    // objects of this type are used in place.
    sim::SimState* sim = nullptr;
};

bool machine_agrees_with_native()
{
    MachineUnderTest machine;
    Nets native{};
    set_parameters(native);
    for (std::uint32_t n = 0; n < 500; ++n) {
        machine.cycle(n);
        set_inputs(native, n);
        native_cycle(program().blocks, native);
        // The whole array is compared after each cycle, statics included, so a difference in a
        // timer's count shows even before it reaches an output.
        if (machine.sim->nets != native)
            return false;
    }
    return true;
}

void report_per_block(benchmark::State& state)
{
    double const blocks = double(program().blocks.size());
    double const words = double(program().rom.size());
    // Blocks per second, inverted into time per block; an iteration must therefore be one full
    // cycle of the program.
    state.counters["per_block"] = benchmark::Counter(blocks, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["per_word"] = benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void machine_cycle(benchmark::State& state)
{
    // Checked before the timed loop, since a ratio means nothing unless both sides do the same
    // work.
    if (!machine_agrees_with_native()) {
        state.SkipWithError("the machine and the native loop computed different nets");
        return;
    }
    MachineUnderTest machine;
    std::uint32_t n = 0;
    for (auto _ : state) {
        machine.cycle(n++);
        benchmark::DoNotOptimize(machine.sim->nets.data());
    }
    report_per_block(state);
}

void machine_stepping(benchmark::State& state)
{
    MachineUnderTest machine;
    kxapi3_sim_set_clock(machine.sim, 1);
    // One step for each block and one each for MAIN and END, 1,002 in all, so an iteration covers
    // the whole program as in the other benchmarks.
    std::size_t const steps = program().blocks.size() + 2;
    std::uint32_t n = 0;
    for (auto _ : state) {
        set_inputs(machine.sim->nets, n++);
        for (std::size_t i = 0; i < steps; ++i) {
            kxapi3_sim_load(machine.sim);
            kxapi3_sim_evaluate(machine.sim);
        }
        benchmark::DoNotOptimize(machine.sim->nets.data());
    }
    report_per_block(state);
}

void native_loop(benchmark::State& state)
{
    Nets nets{};
    set_parameters(nets);
    std::vector<SynthBlock> const blocks = program().blocks;
    std::uint32_t n = 0;
    for (auto _ : state) {
        set_inputs(nets, n++);
        native_cycle(blocks, nets);
        benchmark::DoNotOptimize(nets.data());
    }
    report_per_block(state);
}

double unit_in_nanoseconds(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kMicrosecond:
        return 1e3;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kSecond:
        return 1e9;
    default:
        return 1.0;
    }
}

// Remembers the fastest repetition of each benchmark (CPU time per iteration, the least disturbed
// by other load on the machine) for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs) {
            // Aggregates such as the mean or the standard deviation are no times of a run and
            // would spoil the minimum; a skipped benchmark has no time at all.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            double const ns = run.GetAdjustedCPUTime() * unit_in_nanoseconds(run.time_unit);
            // The key is the bare function name, without the suffix for the repetitions, so that
            // main can look it up. emplace keeps an existing entry, which is then only ever
            // lowered.
            auto [it, fresh] = nanoseconds.emplace(run.run_name.function_name, ns);
            if (!fresh && ns < it->second)
                it->second = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

} // namespace

BENCHMARK(machine_cycle)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(machine_stepping)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(native_loop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

int main(int argc, char** argv)
{
    bool const console = console_format_asked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto const& ns = reporter.nanoseconds;
    auto machine = ns.find("machine_cycle");
    auto native = ns.find("native_loop");
    // Either is missing when a filter leaves it out or when the comparison of the nets failed.
    if (machine == ns.end() || native == ns.end())
        return 0;
    double const blocks = double(program().blocks.size());
    double const words = double(program().rom.size());
    std::printf("\nfastest of the repetitions, CPU time\n");
    std::printf("synthetic program: %.0f blocks, %.0f words per cycle\n", blocks, words);
    std::printf("machine: %.2f ns per word, %.2f ns per block\n", machine->second / words,
                machine->second / blocks);
    std::printf("native:  %.2f ns per block\n", native->second / blocks);
    std::printf("ratio machine / native: %.2f\n", machine->second / native->second);
    auto stepping = ns.find("machine_stepping");
    // Divided by the 1,002 steps of a cycle, MAIN and END included.
    if (stepping != ns.end())
        std::printf("simulator stepping (load, evaluate): %.2f ns per block\n",
                    stepping->second / (blocks + 2));
}
