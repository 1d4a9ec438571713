// Operations with state, cycle by cycle: the outputs and state cells after each program cycle,
// when the simulator steps block by block and when the interpreter runs whole cycles, through its
// general steps and through its blocks specialised per opcode.

#include "machine_rig.h"

#include "kxapi/lib/src/fbdvm/fbdvm_ops.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using namespace opcode;

// One program cycle: the inputs are written before it, the outputs and state cells are compared
// after it. Both lists follow the order of the block's frame.
struct Cycle {
    std::vector<std::uint16_t> inputs;
    std::vector<std::uint16_t> outputs;
    // When present, it has to list every state cell of the operation, since it is compared with a
    // vector of arity.statics values.
    std::optional<std::vector<std::uint16_t>> statics; // after the cycle, when checked
};

// The cycles of a sequence run on one machine, so each expectation rests on the state that the
// cycles before it left behind. Inserting or removing a cycle changes what the later ones must
// show.
struct Sequence {
    std::string name;
    Opcode code;
    // Timers advance by this amount, but a delay's first active cycle counts as 1. In DlynOnDelay,
    // 5 ms a cycle against a delay of 12 gives 1, 6, 11 and then 13: the count is held at the
    // delay plus one, and the output turns on once the count is above the delay. With a delay of
    // 11, the third cycle sits exactly on it and is still off.
    std::uint16_t ms; // elapsed milliseconds per cycle
    // Values forced into the state cells before the first cycle. Cells that are not listed keep
    // the zero of a fresh simulation.
    std::vector<std::uint16_t> statics_before;
    // PwmPeriod10Fill3 shows how state carries over: at 4 ms a cycle the counter goes 1, 5, 9,
    // then 13 - 10 = 3, 7, and 11 - 10 = 1, with the output on while it is at most 3. A counter
    // equal to the period is kept, so with period 9 it reads 9 and then 13 - 9 = 4.
    std::vector<Cycle> cycles;
};

void PrintTo(Sequence const& s, std::ostream* out)
{
    *out << s.name;
}

using S = std::vector<std::uint16_t>;

// clang-format off
const Sequence sequences[] = {
    {"TsrSetWinsAndStoresTheValue", TSR, 1, {},
        {{{0, 0}, {0}, S{0}}, {{5, 0}, {5}, S{5}}, {{0, 0}, {5}, S{5}}, {{0, 1}, {0}, S{0}},
            {{5, 1}, {5}, S{5}}, {{0, 0}, {5}, S{5}}}},
    {"TrsResetWins", TRS, 1, {},
        {{{5, 0}, {5}, S{5}}, {{5, 1}, {0}, S{0}}, {{0, 0}, {0}, S{0}}, {{3, 0}, {3}, S{3}},
            {{0, 0}, {3}, S{3}}, {{0, 1}, {0}, S{0}}}},
    {"TdLatchesWhileEnabled", TD, 1, {},
        {{{7, 0}, {0}, S{0}}, {{7, 1}, {7}, S{7}}, {{9, 0}, {7}, S{7}}, {{9, 1}, {9}, S{9}},
            {{0, 1}, {0}, S{0}}}},
    {"TtTogglesOnRisingEdge", TT, 1, {},
        {{{5, 0}, {0}, S{0, 0}}, {{5, 1}, {5}, S{5, 1}}, {{5, 1}, {5}, S{5, 1}}, {{5, 0}, {5}, S{5, 0}},
            {{5, 1}, {0}, S{0, 1}}, {{0, 0}, {0}, S{0, 0}}, {{0, 1}, {0}, S{0, 1}}, {{0, 0}, {0}, S{0, 0}},
            {{7, 1}, {7}, S{7, 1}}}},
    {"TtKeepsTheOtherBitsOfItsEdgeCell", TT, 1, {0, 0xFF00},
        {{{5, 1}, {5}, S{5, 0xFF01}}, {{5, 0}, {5}, S{5, 0xFF00}}}},
    {"TjkShowsOnFallingEdgeWhatRisingEdgePrepared", TJK, 1, {},
        {{{5, 0, 0}, {0}, S{0, 0, 0}}, {{5, 1, 0}, {0}, S{0, 5, 1}}, {{5, 1, 0}, {0}, S{0, 5, 1}},
            {{0, 0, 0}, {5}, S{5, 5, 0}}, {{5, 1, 1}, {5}, S{5, 0, 1}}, {{0, 0, 0}, {0}, S{0, 0, 0}},
            {{5, 1, 1}, {0}, S{0, 5, 1}}, {{0, 0, 0}, {5}, S{5, 5, 0}}, {{0, 1, 1}, {5}, S{5, 0, 1}},
            {{0, 0, 0}, {0}, S{0, 0, 0}}}},
    {"TjkKeepsTheOtherBitsOfItsEdgeCell", TJK, 1, {0, 0, 0xAB02},
        {{{1, 1, 0}, {0}, S{0, 1, 0xAB03}}, {{0, 0, 0}, {1}, S{1, 1, 0xAB02}}}},
    {"RfdetOneCycleOnRisingEdge", RFDET, 1, {},
        {{{0}, {0}, S{0}}, {{1}, {1}, S{1}}, {{1}, {0}, S{1}}, {{0}, {0}, S{0}}, {{5}, {1}, S{1}}}},
    {"FfdetOneCycleOnFallingEdge", FFDET, 1, {},
        {{{0}, {0}, S{0}}, {{1}, {0}, S{1}}, {{1}, {0}, S{1}}, {{0}, {1}, S{0}}, {{0}, {0}, S{0}}}},
    {"DlynOnDelay", DLYN, 5, {},
        {{{7, 12}, {0}, S{1}}, {{7, 12}, {0}, S{6}}, {{7, 12}, {0}, S{11}}, {{7, 12}, {7}, S{13}},
            {{7, 12}, {7}, S{13}}, {{0, 12}, {0}, S{0}}, {{7, 12}, {0}, S{1}}}},
    {"DlynOnItsDelayIsStillOff", DLYN, 5, {},
        {{{7, 11}, {0}, S{1}}, {{7, 11}, {0}, S{6}}, {{7, 11}, {0}, S{11}}, {{7, 11}, {7}, S{12}},
            {{7, 11}, {7}, S{12}}, {{0, 11}, {0}, S{0}}}},
    {"DlynWithoutDelayFollowsAtOnce", DLYN, 5, {},
        {{{3, 0}, {3}, S{1}}, {{3, 0}, {3}, S{1}}, {{0, 0}, {0}, S{0}}}},
    {"DlyfOffDelay", DLYF, 4, {},
        {{{9, 10}, {9}, S{9, 0}}, {{0, 10}, {9}, S{9, 1}}, {{0, 10}, {9}, S{9, 5}}, {{0, 10}, {9}, S{9, 9}},
            {{0, 10}, {0}, S{0, 13}}, {{0, 10}, {0}, S{0, 13}}, {{2, 10}, {2}, S{2, 0}}}},
    {"DlyfOnItsDelayStillHolds", DLYF, 4, {},
        {{{9, 9}, {9}, S{9, 0}}, {{0, 9}, {9}, S{9, 1}}, {{0, 9}, {9}, S{9, 5}}, {{0, 9}, {9}, S{9, 9}},
            {{0, 9}, {0}, S{0, 13}}}},
    {"PwmPeriod10Fill3", PWM, 4, {},
        {{{10, 3, 1}, {1}, S{1}}, {{10, 3, 1}, {0}, S{5}}, {{10, 3, 1}, {0}, S{9}}, {{10, 3, 1}, {1}, S{3}},
            {{10, 3, 1}, {0}, S{7}}, {{10, 3, 1}, {1}, S{1}}, {{10, 3, 1}, {0}, S{5}}, {{10, 3, 0}, {0}, S{0}}}},
    {"PwmOnItsPeriodKeepsTheCounter", PWM, 4, {},
        {{{9, 3, 1}, {1}, S{1}}, {{9, 3, 1}, {0}, S{5}}, {{9, 3, 1}, {0}, S{9}}, {{9, 3, 1}, {0}, S{4}},
            {{9, 3, 1}, {0}, S{8}}, {{9, 3, 1}, {1}, S{3}}, {{9, 3, 1}, {0}, S{7}}, {{9, 3, 1}, {1}, S{2}}}},
    {"PcntCountsEdges", PCNT, 1, {},
        {{{1, 0, 0}, {1}, S{1, 1}}, {{1, 0, 0}, {1}, S{1, 1}}, {{0, 0, 0}, {1}, S{1, 0}},
            {{1, 1, 0}, {1}, S{1, 3}}, {{0, 1, 0}, {1}, S{1, 2}}, {{0, 0, 0}, {1}, S{1, 0}},
            {{0, 1, 0}, {0}, S{0, 2}}, {{0, 0, 0}, {0}, S{0, 0}}, {{0, 1, 0}, {65535}, S{65535, 2}},
            {{1, 0, 1}, {0}, S{0, 0}}, {{1, 0, 0}, {1}, S{1, 1}}}},
    {"BufGivesThePreviousInput", BUF, 1, {},
        {{{5}, {0}, S{5}}, {{6}, {5}, S{6}}, {{6}, {6}, S{6}}, {{0}, {6}, S{0}}}},
    {"DmovGivesThePreviousInput", DMOV, 1, {},
        {{{5}, {0}, S{5}}, {{6}, {5}, S{6}}}},
    {"MapAnswersRepeatedInputsFromItsCache", MAP, 1, {5, 0, 10, 0, 100, 77},
        {{{5, 0, 10, 0, 100}, {77}, S{5, 0, 10, 0, 100, 77}}, {{6, 0, 10, 0, 100}, {60}, S{6, 0, 10, 0, 100, 60}},
            {{6, 0, 10, 0, 100}, {60}, S{6, 0, 10, 0, 100, 60}}, {{6, 6, 6, 0, 100}, {0xFFFF}, S{6, 6, 6, 0, 100, 0xFFFF}},
            {{0, 0, 0, 0, 0}, {0xFFFF}, S{0, 0, 0, 0, 0, 0xFFFF}}}},
    {"Dom8RoutesTheValueAndClearsTheLastOutput", DOM8, 1, {},
        {{{77, 3}, {0, 0, 0, 77, 0, 0, 0, 0}, S{0x103}}, {{77, 5}, {0, 0, 0, 0, 0, 77, 0, 0}, S{0x105}},
            {{77, 9}, {0, 0, 0, 0, 0, 0, 0, 0}, S{0x105}}, {{78, 5}, {0, 0, 0, 0, 0, 78, 0, 0}, S{0x105}}}},
    {"Dom16RoutesTheValueAndClearsTheLastOutput", DOM16, 1, {},
        {{{9, 15}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, S{0x10F}},
            {{9, 16}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, S{0x10F}},
            {{4, 0}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, S{0x100}}}},
    {"Dom8WithAForcedStateCellOutsideItsOutputs", DOM8, 1, {0x1FF},
        {{{6, 9}, {0, 0, 0, 0, 0, 0, 0, 0}, S{0x1FF}}, {{6, 2}, {0, 0, 6, 0, 0, 0, 0, 0}, S{0x102}}}},
};
// clang-format on

// The simulator stepping block by block, or whole cycles of the interpreter: on the program as it
// is, too short for the interpreter's specialised blocks, or on the program with room for them.
enum class Drive { Stepping, GeneralSteps, Specialised };

// The parameter pairs a sequence with a way of driving it, so the same expected values hold for
// the simulator and for both paths of the interpreter.
class StatefulOperation : public ::testing::TestWithParam<std::tuple<Sequence, Drive>> {};

TEST_P(StatefulOperation, CycleByCycle)
{
    auto const& [seq, drive] = GetParam();
    OpcodeArity const arity = opcode_arity(seq.code).value();
    // The frame holds the outputs, then the state cells, then the inputs. DLYN has one output and
    // one state cell, so its inputs start at position 2, on nets 102 and 103.
    unsigned const first = arity.outputs + arity.statics;
    std::vector<std::uint16_t> const program = single_block_program(seq.code);
    // A frame_only operation in a longer program could take the specialised path, and the general
    // steps would go untested while the test still passed. The assertion stops that case before
    // anything runs.
    if (drive == Drive::GeneralSteps && fbdvm_ops[seq.code].frame_only) {
        ASSERT_LE(program.size(), FBDVM_LONGEST_BLOCK) << "the interpreter would run the block specialised";
    }
    // Created once, outside the loop over the cycles, because the state cells have to survive from
    // one cycle to the next.
    MachineRig rig(drive == Drive::Specialised ? with_room(program) : program);
    for (unsigned s = 0; s < seq.statics_before.size(); ++s)
        rig.set(frame_net(arity.outputs + s), seq.statics_before[s]);
    for (unsigned n = 0; n < seq.cycles.size(); ++n) {
        Cycle const& c = seq.cycles[n];
        // The inputs are written again for each cycle, so a row gives them in full even where they
        // have not changed.
        for (unsigned i = 0; i < c.inputs.size(); ++i)
            rig.set(frame_net(first + i), c.inputs[i]);
        if (drive == Drive::Stepping)
            rig.step_cycle(seq.ms);
        else
            rig.run_cycle(seq.ms);
        std::vector<std::uint16_t> outputs;
        for (unsigned k = 0; k < c.outputs.size(); ++k)
            outputs.push_back(rig.get(frame_net(k)));
        // A mismatch does not end the test, so the later cycles are still run and reported, each
        // under its number counted from 0.
        EXPECT_EQ(outputs, c.outputs) << "cycle " << n;
        // Rows without expected state cells check the outputs alone.
        if (c.statics) {
            std::vector<std::uint16_t> statics;
            for (unsigned s = 0; s < arity.statics; ++s)
                statics.push_back(rig.get(frame_net(arity.outputs + s)));
            EXPECT_EQ(statics, *c.statics) << "cycle " << n;
        }
    }
}

std::string drive_name(Drive drive)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a Drive is added. The return after the switch serves values outside the
    // enumeration.
    switch (drive) {
    case Drive::Stepping:
        return "Stepping";
    case Drive::GeneralSteps:
        return "GeneralSteps";
    case Drive::Specialised:
        return "Specialised";
    }
    return "";
}

// GoogleTest wants each name in a suite to be unique and made of letters, digits and underscores,
// which the sequence names must therefore respect. An example is TdLatchesWhileEnabled_Stepping.
std::string sequence_name(::testing::TestParamInfo<std::tuple<Sequence, Drive>> const& info)
{
    return std::get<0>(info.param).name + "_" + drive_name(std::get<1>(info.param));
}

// Combine pairs each sequence with each of the three drives, so a new row in the table adds three
// tests.
INSTANTIATE_TEST_SUITE_P(Table, StatefulOperation,
                         ::testing::Combine(::testing::ValuesIn(sequences),
                                            ::testing::Values(Drive::Stepping, Drive::GeneralSteps,
                                                              Drive::Specialised)),
                         sequence_name);

// In stepping, DOM8 and DOM16 clear all their outputs before every evaluation; a running
// controller clears them once and then only the output it leaves.
TEST(StatefulOperation, Dom8ClearsAllOutputsOnlyWhenStepped)
{
    for (Drive drive : {Drive::Stepping, Drive::GeneralSteps}) {
        MachineRig rig(single_block_program(DOM8));
        // DOM8 has eight outputs and one state cell at positions 0 to 8, so the value 77 goes to
        // position 9 and the selector 3 to position 10.
        rig.set(frame_net(9), 77);
        rig.set(frame_net(10), 3);
        // Both branches of the conditional must have the same type. step_cycle returns a count,
        // which is cast to void to match run_cycle.
        auto cycle = [&] { drive == Drive::Stepping ? void(rig.step_cycle()) : rig.run_cycle(); };
        // The first cycle has to come before net 106 is forced, because a running controller
        // clears all the outputs once as well. From the second cycle on the two drives differ.
        cycle();
        rig.set(frame_net(6), 9); // an output that the block did not select
        cycle();
        // Output 6 is neither the selected output nor the one left, so only the clearing done when
        // stepping brings it back to 0; the interpreter leaves the 9.
        EXPECT_EQ(rig.get(frame_net(6)), drive == Drive::Stepping ? 0 : 9);
        EXPECT_EQ(rig.get(frame_net(3)), 77);
    }
}

} // namespace
} // namespace kxapi::machine_tests
