// The registers of a bit segment of the diagram's own controller hold 0 or 1 in the simulation, as
// they do on the controller, although the program that runs is the one for the simulation target,
// whose cells are all words.

#include "SimulationRun.h"
#include "kfd_fixtures.h"
#include "kxapi/lib/src/opcodes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace kxapi;
using namespace kxapi::test;

namespace {

struct BitRegisterRow {
    char const* name;
    std::uint16_t target;
    std::uint16_t word_in;  // a word register the diagram reads
    std::uint16_t bit;      // a bit register of the target, written and read back
    std::uint16_t word_out; // a word register the diagram writes
    bool holds_bits;        // whether the target keeps a bit there (the map decides, not the flag)
};

void PrintTo(BitRegisterRow const& row, std::ostream* os)
{
    *os << row.name;
}

// bit := word_in + 4; word_out := bit + 10, the bit register read back.
Bytes bit_register_body(BitRegisterRow const& row)
{
    KfdBody b = diagram_body(row.target);
    b.input_register(register_item(1, row.word_in, 1));
    b.constant(constant_item(1, 4, 2));
    b.element(element(1, opcode::ADD, 1, {1, 2}, {3}, 200, 0));
    RegisterRecord written = register_item(1, row.bit, 3);
    written.bit = 2;
    b.output_register(written);
    RegisterRecord read = register_item(1, row.bit, 4);
    read.bit = 2;
    b.input_register(read);
    b.constant(constant_item(1, 10, 5));
    b.element(element(1, opcode::ADD, 2, {4, 5}, {6}, 200, 130));
    b.output_register(register_item(1, row.word_out, 6));
    for (std::int32_t w = 1; w <= 6; ++w)
        b.hor_wire(wire(1, w));
    return b.end().bytes();
}

std::uint16_t net_value(SimulationRun const& run, std::uint16_t net)
{
    std::int16_t value = 0;
    kxapi2_sim_get_net_value(&value, run.handle(), net);
    return static_cast<std::uint16_t>(value);
}

class SimulatorBitRegisters : public testing::TestWithParam<BitRegisterRow> {};

TEST_P(SimulatorBitRegisters, HoldWhatTheControllerHolds)
{
    BitRegisterRow const& row = GetParam();
    SimulationRun run(kfd_file(bit_register_body(row)));
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    // in, the bit register after the cycle, out after the cycle
    struct Step {
        std::uint16_t in, bit, out;
    };
    Step const steps[] = {{1, 5, 15}, {0xFFFC, 0, 10}, {0x7FFF, 0x8003, 0x800D}, {0xFFFB, 0xFFFF, 9}};
    for (Step const& step : steps) {
        kxapi2_sim_set_net_value(run.handle(), row.word_in, step.in);
        // Twice: the register is read back before it is written in each cycle.
        ASSERT_GT(run.cycle(1), 0);
        ASSERT_GT(run.cycle(1), 0);
        std::uint16_t const bit = row.holds_bits ? std::uint16_t(step.bit != 0) : step.bit;
        EXPECT_EQ(net_value(run, row.bit), bit) << "in " << step.in;
        EXPECT_EQ(net_value(run, row.word_out), std::uint16_t(bit + 10)) << "in " << step.in;
    }
    // A value forced into the register is stored as the controller stores it.
    kxapi2_sim_set_net_value(run.handle(), row.bit, 0x8000);
    EXPECT_EQ(net_value(run, row.bit), row.holds_bits ? 1 : 0x8000);
    kxapi2_sim_set_net_value(run.handle(), row.word_in, 0x8000);
    EXPECT_EQ(net_value(run, row.word_in), 0x8000);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SimulatorBitRegisters,
    testing::Values(BitRegisterRow{"pic24_first_bit", 0, 0x400, 0x480, 0x401, true},
                    BitRegisterRow{"pic24_last_bit", 0, 0x47F, 0x4FF, 0x800, true},
                    BitRegisterRow{"pic18", 3, 0x500, 0x580, 0x57F, true},
                    BitRegisterRow{"wide", 10, 0x500, 0xA00, 0xC00, true},
                    BitRegisterRow{"wide_word_cell_between_bit_segments", 10, 0x500, 0x9FF, 0x5FF, false},
                    BitRegisterRow{"simulation_target", 17, 0x400, 0x480, 0x401, false}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
