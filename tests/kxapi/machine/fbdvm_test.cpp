// The interpreter: decoding, operand reads and write-back, program flow, stepping, errors.

#include "library_stop.h"
#include "machine_rig.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/fbdvm/fbdvm_ops.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace kxapi::machine_tests {
namespace {

using namespace opcode;

// Walks one program block by block. A load only decodes the next block into the registers; the
// evaluate after it runs the block and writes the result to the nets. The LET and its value are
// words 0 and 1, MAIN is word 2 and END is word 3.
TEST(Fbdvm, SteppingLetMainEnd)
{
    MachineRig rig({0x8005, 1234, MAIN, END});
    sim::SimState& s = rig.state();

    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, LET);
    EXPECT_EQ(s.regs.data[0], 1234);
    EXPECT_EQ(s.regs.addr[0], 5);
    EXPECT_EQ(rig.get(5), 0);
    EXPECT_EQ(kxapi3_sim_evaluate(&s), 0);
    EXPECT_EQ(rig.get(5), 1234);

    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, MAIN);
    EXPECT_EQ(kxapi3_sim_evaluate(&s), 0);
    // MAIN is word 2, so the start of the cyclic part is recorded as the word after it.
    EXPECT_EQ(s.main_pc, 3u);

    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, END);
    EXPECT_EQ(kxapi3_sim_evaluate(&s), 0);
    EXPECT_EQ(s.regs.status, FBDVM_STATUS_CYCLE_DONE);
    // END sets the counter back to main_pc, which here happens to be the END word itself.
    EXPECT_EQ(s.pc, 3u);

    // The next cycle starts after MAIN: the LET does not run again.
    rig.set(5, 1);
    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, END);
    EXPECT_EQ(s.regs.status, 0);
    EXPECT_EQ(rig.get(5), 1);
}

TEST(Fbdvm, InterpreterRunsTheInitialPartOnlyInTheFirstCycle)
{
    // Operands are written output first, so the ADD is net 6 = net 6 + net 5. The first cycle
    // gives 0 + 1234; the second gives 1234 + 1, which holds only if the LET does not put 1234
    // back into net 5.
    MachineRig rig({0x8005, 1234, MAIN, ADD, 6, 6, 5, END});
    rig.run_cycle();
    EXPECT_EQ(rig.get(6), 1234);
    rig.set(5, 1);
    rig.run_cycle();
    EXPECT_EQ(rig.get(6), 1235);
    EXPECT_EQ(rig.get(5), 1);
}

class InvalidWord : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(InvalidWord, StopsTheMachineUntilReset)
{
    MachineRig rig({MAIN, MOV, 7, 8, GetParam(), MOV, 9, 8, END});
    rig.set(8, 42);
    sim::SimState& s = rig.state();
    for (int block = 0; block < 2; ++block) {
        ASSERT_EQ(kxapi3_sim_load(&s), 0);
        ASSERT_EQ(kxapi3_sim_evaluate(&s), 0);
    }
    EXPECT_EQ(rig.get(7), 42);
    // Clears the MOV's result so that a stale write-back by the stopped machine would show up as
    // 42.
    rig.set(7, 0);

    EXPECT_EQ(kxapi3_sim_load(&s), 1);
    EXPECT_EQ(s.regs.status, FBDVM_STATUS_ERROR);
    // Loads do nothing and report success, evaluations report the error and write nothing.
    std::uint32_t const pc = s.pc;
    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.pc, pc);
    EXPECT_EQ(kxapi3_sim_evaluate(&s), 1);
    EXPECT_EQ(rig.get(7), 0);
    EXPECT_EQ(rig.get(9), 0);

    // Setting the machine up again for the interpreter does not clear the error; the reset further
    // down does.
    fbdvm::init(&s, &s.regs);
    fbdvm_run();
    EXPECT_EQ(s.regs.status, FBDVM_STATUS_ERROR);

    kxapi3_sim_reset(&s);
    EXPECT_EQ(s.regs.status, 0);
    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, MAIN);
}

// 55 to 0x3FFF and 0xC000 upwards are no program words.
INSTANTIATE_TEST_SUITE_P(Words, InvalidWord,
                         ::testing::Values(0x0037, 0x1000, 0x3FFF, 0xC000, 0xE005, 0xFFFF));

// Inversion is logical, not bitwise: a nonzero value becomes 0, and 0 becomes 1. It applies to the
// value read and again to the value written.
struct InversionCase {
    std::uint16_t input_operand;
    std::uint16_t output_operand;
    std::uint16_t stored;
    std::uint16_t written_to_net_10;
};

void PrintTo(InversionCase const& c, std::ostream* out)
{
    *out << "MOV " << c.output_operand << " <- " << c.input_operand << " holding " << c.stored;
}

class OperandInversion : public ::testing::TestWithParam<InversionCase> {};

// MOV net 10 <- net 11 with the inversion bit on either side; bits 12, 14 and 15 of an operand
// are ignored.
TEST_P(OperandInversion, ReadsAndWritesThroughTheOperand)
{
    InversionCase const& c = GetParam();
    MachineRig rig({MAIN, MOV, c.output_operand, c.input_operand, END});
    rig.set(11, c.stored);
    rig.step_cycle();
    EXPECT_EQ(rig.get(10), c.written_to_net_10);
}

// With both sides inverted, 9 reads as 0 and is stored as 1. 0xD00B and 0x500A have bit 13 clear,
// so 1234 passes through unchanged, while 0xF00B has it set and gives 0.
INSTANTIATE_TEST_SUITE_P(Table, OperandInversion,
                         ::testing::Values(InversionCase{0x200B, 10, 7, 0}, InversionCase{0x200B, 10, 0, 1},
                                           InversionCase{0x200B, 10, 0xFFFF, 0},
                                           InversionCase{11, 0x200A, 0, 1}, InversionCase{11, 0x200A, 5, 0},
                                           InversionCase{0x200B, 0x200A, 9, 1},
                                           InversionCase{0xD00B, 0x500A, 1234, 1234},
                                           InversionCase{0xF00B, 10, 1234, 0}));

TEST(Fbdvm, NetZeroReadsZeroAndDropsWrites)
{
    // 0x2000 is net 0 inverted, so the ADD computes 0 + 1 and has a nonzero result to drop. The
    // LET then tries to put 77 there. NOT 10, 0 yields 1 only if net 0 still reads 0.
    MachineRig rig({MAIN, ADD, 0, 0, 0x2000, 0x8000, 77, NOT, 10, 0, END});
    rig.step_cycle();
    EXPECT_EQ(rig.get(10), 1);
    EXPECT_EQ(rig.state().nets[0], 0);
}

struct LetCase {
    std::uint16_t word;
    std::uint16_t value;
    std::uint16_t net;
    std::uint16_t stored;
};

void PrintTo(LetCase const& c, std::ostream* out)
{
    *out << "LET word " << c.word << " value " << c.value;
}

class LetWord : public ::testing::TestWithParam<LetCase> {};

TEST_P(LetWord, StoresItsValue)
{
    LetCase const& c = GetParam();
    MachineRig rig({MAIN, c.word, c.value, END});
    // No row expects 0x5555, so a LET that wrote nothing would be caught.
    rig.set(c.net, 0x5555);
    rig.step_cycle();
    EXPECT_EQ(rig.get(c.net), c.stored);
}

// 0xA007 is a LET to net 7 with bit 13 set: value 0 is stored as 1 and value 3 as 0. 0x9007 sets
// the ignored bit 12 instead and stores 3.
INSTANTIATE_TEST_SUITE_P(Table, LetWord,
                         ::testing::Values(LetCase{0x8007, 3, 7, 3}, LetCase{0xA007, 0, 7, 1},
                                           LetCase{0xA007, 3, 7, 0}, LetCase{0x9007, 3, 7, 3},
                                           LetCase{0xBFFF, 0, 0xFFF, 1}));

struct JumpCase {
    std::uint16_t jz_word;
    std::uint16_t distance;
    std::uint16_t condition; // value of net 20
    bool skipped;
};

void PrintTo(JumpCase const& c, std::ostream* out)
{
    *out << "JZ word " << c.jz_word << " distance " << c.distance << " condition " << c.condition;
}

class Jump : public ::testing::TestWithParam<JumpCase> {};

// MAIN, JZ, MOV net 30 <- net 31, END: the jump skips the MOV when the condition is 0.
TEST_P(Jump, SkipsForwardWhenTheConditionIsZero)
{
    JumpCase const& c = GetParam();
    // The distance counts from the word after the distance word. Here that is word 3, the MOV, so
    // distance 3 lands on END at word 6, and distance 0 goes on to the MOV even when the condition
    // is 0.
    MachineRig rig({MAIN, c.jz_word, c.distance, MOV, 30, 31, END});
    rig.set(20, c.condition);
    rig.set(31, 99);
    rig.run_cycle();
    EXPECT_EQ(rig.get(30), c.skipped ? 0 : 99);
    EXPECT_EQ(rig.get(20), c.condition) << "a JZ writes nothing back";
}

// 0x4000 tests net 0 and so jumps whatever net 20 holds. The program has 7 words: distance 4
// reaches 3 + 4 = 7, just past the last word, and is still taken, but distance 5 would reach 8, so
// the jump is ignored and the MOV runs.
INSTANTIATE_TEST_SUITE_P(Table, Jump,
                         ::testing::Values(JumpCase{0x4014, 3, 0, true}, JumpCase{0x4014, 3, 1, false},
                                           JumpCase{0x4014, 3, 9, false}, JumpCase{0x6014, 3, 0, false},
                                           JumpCase{0x6014, 3, 1, true}, JumpCase{0x5014, 3, 0, true},
                                           JumpCase{0x4000, 3, 1, true}, JumpCase{0x4014, 0, 0, false},
                                           JumpCase{0x4014, 5, 0, false}, JumpCase{0x4014, 4, 0, true}));

TEST(Fbdvm, EmptyProgramEndsEveryCycle)
{
    MachineRig stepped({});
    EXPECT_EQ(stepped.step_cycle(), 1u);
    EXPECT_EQ(stepped.state().pc, 0u);
    MachineRig run({});
    run.run_cycle();
    EXPECT_EQ(run.state().pc, 0u);
}

TEST(Fbdvm, ProgramWithoutEndEndsAfterItsLastWord)
{
    MachineRig rig({MAIN, MOV, 7, 8});
    rig.set(8, 3);
    // Three steps: MAIN, the MOV and the end of the program, which acts like END and returns the
    // counter to word 1, the word after MAIN.
    EXPECT_EQ(rig.step_cycle(), 3u);
    EXPECT_EQ(rig.get(7), 3);
    EXPECT_EQ(rig.state().pc, 1u);
    EXPECT_EQ(kxapi3_sim_current_record_index(&rig.state()), 0u);
}

// The operands of the last block are cut off: the fetch puts END into the first argument
// register and leaves the counter, and the block runs with that operand.
TEST(Fbdvm, OperandFetchPastTheEnd)
{
    MachineRig rig({MAIN, NOT, 9});
    sim::SimState& s = rig.state();
    kxapi3_sim_load(&s);
    kxapi3_sim_evaluate(&s);
    EXPECT_EQ(kxapi3_sim_load(&s), 0);
    EXPECT_EQ(s.regs.func, NOT);
    // END has the value 2, and that becomes the output address: the result goes to net 2, although
    // the program names net 9.
    EXPECT_EQ(s.regs.addr[0], 2);
    EXPECT_EQ(s.pc, 2u);
    EXPECT_EQ(kxapi3_sim_evaluate(&s), 0);
    EXPECT_EQ(rig.get(2), 1);
}

TEST(Fbdvm, LoadSetsSingleBlockModeAndResetClearsIt)
{
    MachineRig rig({MAIN, END});
    sim::SimState& s = rig.state();
    kxapi3_sim_set_clock(&s, 25);
    kxapi3_sim_load(&s);
    EXPECT_EQ(s.regs.flags, FBDVM_FLAG_SINGLE_BLOCK);
    EXPECT_EQ(s.regs.ticks, 25);
    EXPECT_EQ(s.regs.clock, 25);
    kxapi3_sim_reset(&s);
    EXPECT_EQ(s.regs.flags, 0);
    EXPECT_EQ(s.regs.debug_clock, 0);
}

// The interpreter turns the time since the previous run into `ticks`, modulo 2^16.
TEST(Fbdvm, TicksAreTheClockSinceThePreviousRun)
{
    MachineRig rig({MAIN, END});
    FbdvmRegisters& r = rig.state().regs;
    fbdvm::init(&rig.state(), &r);
    r.clock = 0xFFF0;
    fbdvm_run();
    EXPECT_EQ(r.ticks, 0xFFF0);
    // 0xFFF0 + 0x20 wraps to 0x10, and 0x10 - 0xFFF0 is 0x20 modulo 2^16. After the run the clock
    // register holds that difference too, not the 0x10 set here.
    r.clock = std::uint16_t(r.clock + 0x20);
    fbdvm_run();
    EXPECT_EQ(r.ticks, 0x20);
    EXPECT_EQ(r.clock, 0x20);
}

TEST(Fbdvm, ExecuteBlockRefusesAnUnknownOpcode)
{
    FbdvmRegisters regs{};
    // 55 is one past the last opcode, 54. Calling execute_block directly bypasses the decoding,
    // which rejects this word by itself, so the executor's own check is what is tested.
    regs.func = 55;
    fbdvm::execute_block(regs);
    EXPECT_EQ(regs.status, FBDVM_STATUS_ERROR);
}

// Whatever the words, the machine never leaves the program or the net array (checked by the
// address sanitizer) and net 0 stays 0.
TEST(Fbdvm, RandomProgramsStayInsideTheirState)
{
    std::mt19937 random(20261215);
    for (std::uint32_t type : {17u, 0u, 13u, 10u}) {
        for (int program = 0; program < 200; ++program) {
            std::vector<std::uint16_t> rom(random() % 64);
            for (auto& w : rom) {
                std::uint32_t kind = random() % 4;
                // About a quarter of the words are forced to be opcodes 0 to 54; fully random
                // words fall in that range less than once in a thousand.
                w = kind == 0 ? std::uint16_t(random() % 55) : std::uint16_t(random());
            }
            MachineRig rig(rom, type);
            sim::SimState& s = rig.state();
            // The ids table gets any length from 0 to that of the program, so the calls below also
            // meet a counter beyond its end.
            s.program.ids.resize(random() % (rom.size() + 1));
            for (int step = 0; step < 200; ++step) {
                kxapi3_sim_set_clock(&s, int(random()));
                kxapi3_sim_load(&s);
                kxapi3_sim_current_record_index(&s);
                kxapi3_sim_output_count(&s);
                kxapi3_sim_evaluate(&s);
                // Equality is allowed: a counter equal to the program length means the end has
                // been reached.
                ASSERT_LE(s.pc, rom.size());
            }
            // Stepping leaves single-block mode set and perhaps an error; the reset clears both
            // before the interpreter takes over.
            kxapi3_sim_reset(&s);
            for (int cycle = 0; cycle < 20; ++cycle) {
                // fbdvm_run takes no arguments and works on the state last given to init.
                fbdvm::init(&s, &s.regs);
                s.regs.clock = std::uint16_t(s.regs.clock + random() % 100);
                fbdvm_run();
                ASSERT_LE(s.pc, rom.size());
            }
            ASSERT_EQ(s.nets[0], 0);
        }
    }
}

// The interpreter runs most block shapes through code specialised per opcode; stepping runs every
// block through the general steps. Both must compute the same nets, cycle after cycle (DOM8 and
// DOM16 excepted: stepping clears their outputs on purpose).
TEST(Fbdvm, InterpreterAndSteppingAgree)
{
    std::mt19937 random(4);
    for (int program = 0; program < 100; ++program) {
        std::vector<std::uint16_t> rom;
        for (int block = 0; block < 5; ++block)
            rom.insert(rom.end(), {std::uint16_t(0x8000 | (random() % 64)), std::uint16_t(random() % 40)});
        rom.push_back(MAIN);
        for (int block = 0; block < 40; ++block) {
            // Picks opcodes 3 to 54, leaving out LET, MAIN and END (0, 1 and 2). A random JZ is
            // replaced as well, since its random distance could land in the middle of a block.
            Opcode code = Opcode(3 + random() % 52);
            if (code == DOM8 || code == DOM16 || code == JZ)
                code = ADD;
            std::vector<std::uint16_t> words{code};
            for (unsigned k = 0; k < opcode_descriptor(code)->operand_words; ++k)
                words.push_back(std::uint16_t((random() % 64) | (random() % 4 == 0 ? 0x2000 : 0)));
            // now and then an enable that skips the block when its net is 0
            if (random() % 8 == 0)
                rom.insert(rom.end(), {std::uint16_t(0x4000 | (random() % 64)), std::uint16_t(words.size())});
            // The distance of the enable is the length of this block, so a taken jump lands on the
            // first word of the next one.
            rom.insert(rom.end(), words.begin(), words.end());
        }
        rom.push_back(END);
        MachineRig stepped(rom);
        MachineRig run(rom);
        for (int cycle = 0; cycle < 30; ++cycle) {
            // Both machines must get the same time step, or time-dependent blocks would differ for
            // that reason alone.
            std::uint16_t ms = std::uint16_t(1 + random() % 20);
            stepped.step_cycle(ms);
            run.run_cycle(ms);
            ASSERT_EQ(stepped.state().nets, run.state().nets) << "program " << program << ", cycle " << cycle;
        }
    }
}

TEST(Fbdvm, DispatchTableCarriesTheOpcodeDescriptors)
{
    for (Opcode code = 0; code < COUNT; ++code) {
        // The dispatch table is indexed by opcode and carries its own operand ranges. An entry out
        // of place or out of step with the descriptors shows up here under the opcode's name.
        OpcodeDescriptor d = *opcode_descriptor(code);
        FbdvmRanges r = fbdvm_ops[code].ranges;
        EXPECT_EQ((OpcodeDescriptor{r.out.count, r.out.from, r.imp.count, r.imp.from}), d)
            << *opcode_name(code);
    }
}

class FbdvmStop : public ::testing::TestWithParam<LibraryStopCase> {};

TEST_P(FbdvmStop, WritesTheReasonAndAborts)
{
    expect_library_stop(GetParam());
}

// Each call runs in a child of its own, so the pointers it clears stay as they were here.
INSTANTIATE_TEST_SUITE_P(MissingPointers, FbdvmStop,
                         ::testing::Values(LibraryStopCase{"ResetWithoutContext",
                                                           [] {
                                                               fbdvm_context_ptr = nullptr;
                                                               fbdvm_regs_ptr = nullptr;
                                                               fbdvm::reset();
                                                           },
                                                           "assertion failed: !fbdvm_context_ptr.is_null()"},
                                           LibraryStopCase{"InitWithoutContext",
                                                           [] { fbdvm::init(nullptr, nullptr); },
                                                           "assertion failed: !fbdvmcontext.is_null()"},
                                           LibraryStopCase{"InitWithoutRegisters",
                                                           [] {
                                                               // A valid context gets past the first check, so the
                                                               // missing registers are what stops the call.
                                                               sim::SimState state;
                                                               fbdvm::init(&state, nullptr);
                                                           },
                                                           "assertion failed: !fbdvmregs.is_null()"},
                                           LibraryStopCase{"ErrorCheckWithoutRegisters",
                                                           [] {
                                                               // Static, so the global context pointer set on the
                                                               // next line does not outlive its target.
                                                               static sim::SimState state;
                                                               fbdvm_context_ptr = &state;
                                                               fbdvm_regs_ptr = nullptr;
                                                               fbdvm::has_error();
                                                           },
                                                           "assertion failed: !fbdvm_regs_ptr.is_null()"}),
                         ByCaseName());

} // namespace
} // namespace kxapi::machine_tests
