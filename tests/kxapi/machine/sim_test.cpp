// The simulator core: states, net access, stepping inspection, folding, and states used in turn.

#include "library_stop.h"
#include "machine_rig.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using namespace opcode;

// Makes a target for a hand-written program, with one record index and one tag for each word of
// it.
target::Target make_target(std::uint32_t type, std::vector<std::uint16_t> rom,
                           std::vector<std::uint32_t> ids = {})
{
    target::Target t = target::Target::create(type).value();
    t.rom = std::move(rom);
    // Without given indices each word gets 0. The count comes from t.rom, since `rom` was moved
    // from in the line before. A caller that passes indices has to supply one per word.
    t.ids = ids.empty() ? std::vector<std::uint32_t>(t.rom.size(), 0) : std::move(ids);
    t.tags.assign(t.rom.size(), 0);
    return t;
}

// Holds a simulation for the length of a scope and frees it at the end. The target may be a
// temporary, because the simulation keeps its own copy of the program.
struct OwnedState {
    explicit OwnedState(target::Target const& t)
    {
        int ok = 0;
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failed creation is reported here without stopping the test.
        EXPECT_EQ(kxapi3_sim_create(&t, &ok, &sim), 1);
        EXPECT_EQ(ok, 1);
    }
    ~OwnedState() { kxapi3_sim_free(sim); }
    // Starts as null so that the destructor has a defined value to pass on if creation wrote
    // nothing; freeing null is accepted.
    sim::SimState* sim = nullptr;
};

TEST(SimCore, CreateWithoutTargetWritesNothing)
{
    int ok = 7;
    // A recognisable value that is only compared and never dereferenced. It shows that a refused
    // creation leaves the caller's pointer alone, rather than setting it to null.
    sim::SimState* untouched = reinterpret_cast<sim::SimState*>(0x10);
    sim::SimState* state = untouched;
    EXPECT_EQ(kxapi3_sim_create(nullptr, &ok, &state), 0);
    EXPECT_EQ(ok, 7);
    EXPECT_EQ(state, untouched);
}

TEST(SimCore, FreshStateIsReset)
{
    OwnedState s(make_target(17, {MAIN, END}));
    EXPECT_EQ(kxapi3_sim_current_opcode(s.sim), 0);
    EXPECT_EQ(s.sim->pc, 0u);
    EXPECT_EQ(s.sim->main_pc, 0u);
    // Filled with a non-zero pattern first, so the comparison with zeros fails if the call leaves
    // part of the buffer unwritten.
    std::vector<std::uint16_t> nets(sim::NET_COUNT, 0xAAAA);
    kxapi3_sim_get_all_net_values(s.sim, nets.data());
    EXPECT_EQ(nets, std::vector<std::uint16_t>(sim::NET_COUNT, 0));
}

TEST(SimCore, StateKeepsItsOwnCopyOfTheProgram)
{
    target::Target t = make_target(17, {MAIN, MOV, 7, 8, END});
    OwnedState s(t);
    // The caller's program is overwritten after the creation. The second load still has to find
    // MOV, which it can only do in the simulation's own copy.
    t.rom.assign(t.rom.size(), 0xFFFF);
    kxapi3_sim_set_net_value(s.sim, 8, 4);
    kxapi3_sim_load(s.sim);
    kxapi3_sim_evaluate(s.sim);
    kxapi3_sim_load(s.sim);
    EXPECT_EQ(kxapi3_sim_current_opcode(s.sim), MOV);
}

// `operand` is the word passed to the setter, `net` the cell it should reach, and `stored` what
// that cell should then hold. On type 17, operand 0x2005 reaches net 5 through its low 12 bits,
// and 0x1000 reaches net 0, which stays 0.
struct NetCase {
    std::uint32_t type;
    std::uint16_t operand;
    std::uint16_t value;
    std::uint16_t net;
    std::uint16_t stored;
};

void PrintTo(NetCase const& c, std::ostream* out)
{
    *out << "type " << c.type << ": " << c.operand << " := " << c.value;
}

class NetAccess : public ::testing::TestWithParam<NetCase> {};

TEST_P(NetAccess, StoresThroughTheOperand)
{
    NetCase const& c = GetParam();
    // An empty program will do, since nothing is loaded or evaluated.
    OwnedState s(make_target(c.type, {}));
    kxapi3_sim_set_net_value(s.sim, c.operand, c.value);
    // Reads the cell directly as well as through the getter, so a mistake shared by setter and
    // getter cannot hide.
    EXPECT_EQ(s.sim->nets[c.net], c.stored);
    EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, c.net), c.stored);
}

// A bit cell (inside any bit segment, allocatable or not) stores 1 for every non-zero value; the
// inversion bit is the machine's business, not the core's.
INSTANTIATE_TEST_SUITE_P(Table, NetAccess,
                         ::testing::Values(NetCase{0, 0x200, 5, 0x200, 1}, NetCase{0, 0x3FF, 0x100, 0x3FF, 1},
                                           NetCase{0, 0x480, 5, 0x480, 1}, NetCase{0, 0x200, 0, 0x200, 0},
                                           NetCase{0, 0x47F, 5, 0x47F, 5}, NetCase{0, 0x500, 5, 0x500, 5},
                                           NetCase{17, 0x200, 5, 0x200, 5}, NetCase{17, 0x2005, 5, 5, 5},
                                           NetCase{17, 0x1000, 5, 0, 0}, NetCase{17, 0xFFFF, 9, 0xFFF, 9},
                                           NetCase{13, 0x200, 5, 0x200, 5}));

TEST(SimCore, ReadIgnoresTheInversionBit)
{
    OwnedState s(make_target(17, {}));
    kxapi3_sim_set_net_value(s.sim, 5, 1234);
    // 0x2005 and 0x1005 have the same low 12 bits, which alone choose the net to read.
    EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, 0x2005), 1234);
    EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, 0x1005), 1234);
}

TEST(SimCore, NetZeroNeedsNoState)
{
    EXPECT_EQ(kxapi3_sim_get_net_value(nullptr, 0), 0);
    // The getter looks at the low 12 bits, so 0x3000 counts as net 0 and needs no state.
    EXPECT_EQ(kxapi3_sim_get_net_value(nullptr, 0x3000), 0);
    // The setter is stricter than the getter: operand 0 is accepted without a state, while 0x1000,
    // which also names net 0, stops the program in the table of refused calls below.
    kxapi3_sim_set_net_value(nullptr, 0, 5);
    kxapi3_sim_free(nullptr);
}

TEST(SimCore, MachineWritesIntoBitCellsAsBits)
{
    // Both ADD blocks compute 2 + 3. Net 0x200 is a bit cell on type 0 and keeps 1, while the word
    // cell 7 keeps 5.
    OwnedState s(make_target(0, {MAIN, ADD, 0x200, 5, 6, ADD, 7, 5, 6, END}));
    kxapi3_sim_set_net_value(s.sim, 5, 2);
    kxapi3_sim_set_net_value(s.sim, 6, 3);
    kxapi3_sim_set_clock(s.sim, 1);
    // Four blocks make the whole cycle: MAIN, the two ADDs and END.
    for (int block = 0; block < 4; ++block) {
        kxapi3_sim_load(s.sim);
        kxapi3_sim_evaluate(s.sim);
    }
    EXPECT_EQ(s.sim->nets[0x200], 1);
    EXPECT_EQ(s.sim->nets[7], 5);
}

TEST(SimCore, SetClockKeepsTheLow16Bits)
{
    OwnedState s(make_target(17, {}));
    // The upper bits are dropped: 0x12345 becomes 0x2345.
    kxapi3_sim_set_clock(s.sim, 0x12345);
    EXPECT_EQ(s.sim->regs.debug_clock, 0x2345);
}

// LET net 5 := 1234, MAIN, ADD net 6 := net 5 + net 5, END, with the record index of each block.
TEST(SimCore, SteppingShowsEachBlock)
{
    // LET takes words 0 and 1, MAIN word 2, ADD words 3 to 6 and END word 7. Each word carries the
    // index of its block, so a load that starts at a wrong word shows up as a wrong index.
    OwnedState s(make_target(17, {0x8005, 1234, MAIN, ADD, 6, 5, 5, END}, {11, 11, 12, 13, 13, 13, 13, 14}));
    sim::SimState* sim = s.sim;

    EXPECT_EQ(kxapi3_sim_load(sim), 0);
    EXPECT_EQ(sim->regs.data[0], 1234);
    EXPECT_EQ(sim->regs.addr[0], 5);
    // After the load, the value and its destination are in the registers, but the net is still 0;
    // evaluate is what writes it.
    EXPECT_EQ(kxapi3_sim_get_net_value(sim, 5), 0);
    EXPECT_EQ(kxapi3_sim_current_record_index(sim), 11u);
    EXPECT_EQ(kxapi3_sim_current_opcode(sim), LET);
    EXPECT_EQ(kxapi3_sim_output_count(sim), 1u);
    EXPECT_EQ(kxapi3_sim_output_net_index(sim, 0), 5);
    EXPECT_EQ(kxapi3_sim_evaluate(sim), 0);
    EXPECT_EQ(kxapi3_sim_get_net_value(sim, 5), 1234);

    EXPECT_EQ(kxapi3_sim_load(sim), 0);
    EXPECT_EQ(kxapi3_sim_current_record_index(sim), 12u);
    EXPECT_EQ(kxapi3_sim_output_count(sim), 0u);
    EXPECT_EQ(kxapi3_sim_evaluate(sim), 0);

    EXPECT_EQ(kxapi3_sim_load(sim), 0);
    EXPECT_EQ(kxapi3_sim_current_record_index(sim), 13u);
    EXPECT_EQ(kxapi3_sim_current_opcode(sim), ADD);
    EXPECT_EQ(kxapi3_sim_output_count(sim), 1u);
    EXPECT_EQ(kxapi3_sim_output_net_index(sim, 0), 6);
    // The index is not limited to the outputs: position 1 of ADD is its first input, on net 5.
    EXPECT_EQ(kxapi3_sim_output_net_index(sim, 1), 5);
    EXPECT_EQ(kxapi3_sim_evaluate(sim), 0);
    EXPECT_EQ(kxapi3_sim_get_net_value(sim, 6), 2468);

    EXPECT_EQ(kxapi3_sim_load(sim), 0);
    EXPECT_EQ(kxapi3_sim_current_record_index(sim), 14u);
    EXPECT_EQ(kxapi3_sim_current_opcode(sim), END);
    EXPECT_EQ(kxapi3_sim_evaluate(sim), 0);
    // END sends the program counter to the word after MAIN, here 3, so the next cycle does not run
    // LET again.
    EXPECT_EQ(sim->pc, 3u);
}

TEST(SimCore, OutputNetIndexIsTheLow12BitsOfTheArgumentRegister)
{
    OwnedState s(make_target(17, {}));
    // 19 is the last argument register; 20 is refused, as the table of refused calls shows.
    s.sim->regs.addr[19] = 0xF123;
    EXPECT_EQ(kxapi3_sim_output_net_index(s.sim, 19), 0x123);
}

TEST(SimCore, OutputCountOfANonOpcodeIsZero)
{
    OwnedState s(make_target(17, {}));
    // The function register is set by hand, because the count depends on it and no program is
    // needed. 55 is not an opcode.
    s.sim->regs.func = 55;
    EXPECT_EQ(kxapi3_sim_output_count(s.sim), 0u);
    s.sim->regs.func = DUX16;
    EXPECT_EQ(kxapi3_sim_output_count(s.sim), 16u);
}

TEST(SimCore, ResetLosesForcedValues)
{
    OwnedState s(make_target(17, {MAIN, MOV, 7, 8, END}));
    kxapi3_sim_set_net_value(s.sim, 8, 3);
    // One block is run first so that the program counter and the function register have something
    // to be reset from.
    kxapi3_sim_load(s.sim);
    kxapi3_sim_evaluate(s.sim);
    kxapi3_sim_reset(s.sim);
    EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, 8), 0);
    EXPECT_EQ(s.sim->pc, 0u);
    EXPECT_EQ(s.sim->regs.func, 0);
}

// A counter and a pulse generator, each with its own state.
std::vector<std::uint16_t> counter_program()
{
    // NOT flips net 32 once a cycle, so it rises every second cycle. RFDET sees that edge, and
    // PCNT, which takes net 32 as its first input, counts it on net 40.
    return {0x8021, 1, MAIN, RFDET, 30, 31, 32, PCNT, 40, 41, 42, 32, 0, 0, NOT, 32, 32, END};
}

std::vector<std::uint16_t> pulse_program()
{
    // The leading pairs load nets 17, 18, 19 and 24 with 10, 8, 1 and 3. PWM thus runs with period
    // 10 and fill 8, and its output on net 20 feeds DLYN, whose delay is 3.
    return {0x8011, 10, 0x8012, 8,  0x8013, 1,  0x8018, 3,  MAIN, PWM, 20,
            21,     17, 18,     19, DLYN,   22, 23,     20, 24,   END};
}

// Runs a single block, not a whole cycle. The clock is set before the load, so the block sees `ms`
// elapsed.
void step(sim::SimState* sim, std::uint16_t ms)
{
    kxapi3_sim_set_clock(sim, ms);
    kxapi3_sim_load(sim);
    kxapi3_sim_evaluate(sim);
}

std::array<std::uint16_t, sim::NET_COUNT> nets_after(std::vector<std::uint16_t> rom, int steps)
{
    OwnedState s(make_target(17, std::move(rom)));
    for (int i = 0; i < steps; ++i)
        step(s.sim, 3);
    // The nets are copied into the result before the destructor of `s` frees the simulation.
    return s.sim->nets;
}

TEST(SimCore, StatesUsedInTurnDoNotDisturbEachOther)
{
    int const steps = 200;
    // Each program first runs on its own for the same number of blocks. These nets are the
    // reference for the mixed run below.
    auto const counter_alone = nets_after(counter_program(), steps);
    auto const pulse_alone = nets_after(pulse_program(), steps);

    OwnedState counter(make_target(17, counter_program()));
    OwnedState pulse(make_target(17, pulse_program()));
    std::uint16_t const fold_in[2] = {2, 3};
    std::uint16_t fold_out[FBDVM_ARG_REGS_COUNT];
    // The body advances `blocks` itself, by one or by two. Both simulations must reach exactly
    // `steps` blocks, or their nets could not be compared with the reference.
    for (int blocks = 0; blocks < steps;) {
        step(counter.sim, 3);
        // A fold between the steps uses the same machine on other registers, so the next step has
        // to return to its own simulation.
        ASSERT_TRUE(sim::fold_block(ADD, 1, fold_in, fold_out).ok());
        step(pulse.sim, 3);
        ++blocks;
        // After block 7 an eighth is run interleaved, after 14 a fifteenth, and so on. The second
        // condition keeps the total from passing `steps`.
        if (blocks % 7 == 0 && blocks < steps) {
            // loads and evaluations of the two states interleaved within a block
            kxapi3_sim_load(counter.sim);
            // Loading the second simulation before the first is evaluated means that what a load
            // leaves for evaluate must belong to its own simulation.
            kxapi3_sim_load(pulse.sim);
            kxapi3_sim_evaluate(counter.sim);
            kxapi3_sim_evaluate(pulse.sim);
            ++blocks;
        }
    }
    EXPECT_EQ(counter.sim->nets, counter_alone);
    EXPECT_EQ(pulse.sim->nets, pulse_alone);
    // Equal nets would prove little if both programs had stood still, so the counter's output and
    // the pulse generator's state cell must have moved.
    EXPECT_NE(counter_alone[40], 0);
    EXPECT_NE(pulse_alone[21], 0);
}

TEST(SimCore, FoldBlockExamples)
{
    std::uint16_t out[FBDVM_ARG_REGS_COUNT] = {};
    std::uint16_t const add[] = {2, 3};
    ASSERT_TRUE(sim::fold_block(ADD, 1, add, out).ok());
    EXPECT_EQ(out[0], 5);

    std::uint16_t const dom8[] = {99, 2};
    // `out` still holds the 5 of the ADD above, so the 0 expected in its first word shows that
    // folding writes the unselected outputs too.
    ASSERT_TRUE(sim::fold_block(DOM8, 1, dom8, out).ok());
    EXPECT_EQ(std::vector<std::uint16_t>(out, out + 8),
              (std::vector<std::uint16_t>{0, 0, 99, 0, 0, 0, 0, 0}));

    std::uint16_t const let[] = {0xBEEF};
    ASSERT_TRUE(sim::fold_block(LET, 1, let, out).ok());
    EXPECT_EQ(out[0], 0xBEEF);
}

TEST(SimCore, FoldBlockRefusesBlocksWithStateAndUnknownOpcodes)
{
    std::uint16_t const in[FBDVM_ARG_REGS_COUNT] = {};
    std::uint16_t out[FBDVM_ARG_REGS_COUNT] = {};
    // MAP, DOM8 and DOM16 are absent although they keep state cells, because folding accepts them.
    for (Opcode code :
         {TSR, TRS, TD, TT, DLYN, DLYF, PCNT, RFDET, PWM, FFDET, TJK, BUF, DMOV, MAIN, END, JZ}) {
        Status status = sim::fold_block(code, 1, in, out);
        // Has to be fatal, because the line after it reads the error, which only a failed status
        // holds.
        ASSERT_FALSE(status.ok()) << *opcode_name(code);
        EXPECT_EQ(status.error(), Error::Unknown) << *opcode_name(code);
    }
    Status unknown = sim::fold_block(55, 1, in, out);
    ASSERT_FALSE(unknown.ok());
    // A number that is no opcode gives a different error from a known opcode that cannot be
    // folded.
    EXPECT_EQ(unknown.error(), Error::Parsing);
}

// Folding runs the machine on registers of its own: a simulation's nets stay as they were and
// its next step points the machine back at it.
TEST(SimCore, FoldingLeavesSimulationsAlone)
{
    OwnedState s(make_target(17, {MAIN, COM8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, END}));
    // Net 10, the selector, holds 100 for now. Only MAIN is evaluated before the folds, so COM8
    // has not yet changed net 1.
    for (std::uint16_t net = 1; net <= 10; ++net)
        kxapi3_sim_set_net_value(s.sim, net, std::uint16_t(net * 10));
    kxapi3_sim_load(s.sim);
    kxapi3_sim_evaluate(s.sim);
    std::uint16_t in[9] = {10, 11, 12, 13, 14, 15, 16, 17, 3};
    std::uint16_t out[FBDVM_ARG_REGS_COUNT] = {};
    ASSERT_TRUE(sim::fold_block(COM8, 1, in, out).ok());
    // Selector 3 takes the fourth of the folded inputs, 13. No net holds that value, so it cannot
    // have come from the simulation.
    EXPECT_EQ(out[0], 13);
    std::uint16_t dom[2] = {5, 0};
    ASSERT_TRUE(sim::fold_block(DOM8, 1, dom, out).ok());
    for (std::uint16_t net = 1; net <= 10; ++net)
        EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, net), net * 10);

    // Selector 2 takes the third input of COM8, net 4, which holds 40. A step still pointed at the
    // folding registers would not find it.
    kxapi3_sim_set_net_value(s.sim, 10, 2);
    EXPECT_EQ(kxapi3_sim_load(s.sim), 0);
    EXPECT_EQ(kxapi3_sim_evaluate(s.sim), 0);
    EXPECT_EQ(kxapi3_sim_get_net_value(s.sim, 1), 40);
}

// After a simulation state is freed, folding still works: nothing points at the freed state.
TEST(SimCore, FoldingAfterAStateWasFreed)
{
    {
        // The inner scope frees the simulation right after a load has pointed the machine at it,
        // and before the fold.
        OwnedState s(make_target(17, {MAIN, END}));
        kxapi3_sim_load(s.sim);
    }
    std::uint16_t in[9] = {1, 2, 3, 4, 5, 6, 7, 8, 7};
    std::uint16_t out[FBDVM_ARG_REGS_COUNT] = {};
    ASSERT_TRUE(sim::fold_block(COM8, 1, in, out).ok());
    EXPECT_EQ(out[0], 8);
}

class SimCoreStop : public ::testing::TestWithParam<LibraryStopCase> {};

// Each call runs in a child process, so the abort ends the child and the test program carries on.
TEST_P(SimCoreStop, WritesTheReasonAndAborts)
{
    expect_library_stop(GetParam());
}

// The calls are lambdas without captures, since the row stores a plain function pointer. Each must
// therefore build all that it needs itself.
INSTANTIATE_TEST_SUITE_P(
    RefusedCalls, SimCoreStop,
    ::testing::Values(LibraryStopCase{"LoadOfNoState", [] { kxapi3_sim_load(nullptr); },
                                      "assertion failed: !sim.is_null()"},
                      LibraryStopCase{"ResetOfNoState", [] { kxapi3_sim_reset(nullptr); },
                                      "assertion failed: !sim.is_null()"},
                      LibraryStopCase{"NetValueOfNoState", [] { kxapi3_sim_get_net_value(nullptr, 5); },
                                      "assertion failed: !sim.is_null()"},
                      LibraryStopCase{"NetValueSetInNoState",
                                      [] { kxapi3_sim_set_net_value(nullptr, 0x1000, 1); },
                                      "assertion failed: !sim.is_null()"},
                      LibraryStopCase{"OutputNetIndexBeyondTheRegisters",
                                      [] {
                                          // A real simulation is needed here, so that the index
                                          // and not a null state is what gets refused. 20 is the
                                          // first index past the registers.
                                          OwnedState s(make_target(17, {}));
                                          kxapi3_sim_output_net_index(s.sim, 20);
                                      },
                                      "assertion failed: i < FBDVM_ARG_REGS_COUNT"}),
    ByCaseName());

} // namespace
} // namespace kxapi::machine_tests
