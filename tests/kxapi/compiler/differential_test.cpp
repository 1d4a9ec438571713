// The guard of the compiler: what the simulator runs (the plain program for the simulation
// target) and what a controller runs (the plain or the optimised program for its own target) must
// write the same outputs on every scan. Random diagrams cover what hand-made cases miss.

#include "compiled_program.h"
#include "random_diagram.h"
#include "sim_runner.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kxapi::test {
namespace {

// A controller with bit cells, where a net typed as a bit keeps only 0 or 1, and bit registers.
constexpr std::uint32_t BIT_CELL_TARGET = 10;
constexpr int SCANS = 300;
constexpr std::uint32_t SEEDS = 500;

// Seeds outside the range above that once found a difference stay here as fixed cases. A failing
// seed is named in the failure message.
// 356, 439 and 513: an equal block on a register read back again below a write there.
std::vector<std::uint32_t> const REGRESSION_SEEDS{356, 439, 513};

struct Build {
    char const* name;
    std::uint32_t target;
    std::uint32_t mode;
};

// The simulator's program first: the others are compared with it.
Build const BUILDS[] = {
    {"simulator", SIMULATION_TARGET, optimizer::PLAIN},
    {"optimised simulation target", SIMULATION_TARGET, optimizer::OPTIMISED},
    {"plain controller", BIT_CELL_TARGET, optimizer::PLAIN},
    {"optimised controller", BIT_CELL_TARGET, optimizer::OPTIMISED},
};

std::string first_difference(OutputTrace const& expected, OutputTrace const& actual,
                             std::vector<RegisterAddress> const& outputs)
{
    for (std::size_t scan = 0; scan < expected.size(); ++scan)
        for (std::size_t k = 0; k < expected[scan].size(); ++k)
            if (expected[scan][k] != actual[scan][k])
                return "scan " + std::to_string(scan) + ", output register " +
                       std::to_string(outputs[k].address) + ": " + std::to_string(expected[scan][k]) +
                       " against " + std::to_string(actual[scan][k]);
    return {};
}

std::vector<std::uint16_t> register_addresses(RandomDiagram const& generated)
{
    std::vector<std::uint16_t> addresses;
    for (std::vector<RegisterAddress> const* registers : {&generated.inputs, &generated.outputs})
        for (RegisterAddress const& r : *registers)
            addresses.push_back(r.address);
    return addresses;
}

// Runs `generated` as each build compiles it; the simulator's outputs go to `simulator`.
std::string compare(RandomDiagram const& generated, InputSchedule const& schedule, OutputTrace& simulator)
{
    std::vector<kxapi_net_record> const records = generated.diagram.records();
    for (Build const& build : BUILDS) {
        CompiledProgram const compiled = compile_records(records, build.target, build.mode);
        if (!compiled.ok)
            return std::string(build.name) + ": compile failed with " + std::to_string(compiled.error_code);
        // The simulation runs the simulation target's program with the controller's bit registers.
        if (build.target == SIMULATION_TARGET)
            compiled.target->keep_bit_registers_of(BIT_CELL_TARGET, register_addresses(generated));
        std::string failure;
        OutputTrace const trace =
            run_program(*compiled.target, generated.inputs, generated.outputs, schedule, failure);
        if (!failure.empty())
            return std::string(build.name) + ": " + failure;
        if (&build == &BUILDS[0])
            simulator = trace;
        else if (std::string const difference = first_difference(simulator, trace, generated.outputs);
                 !difference.empty())
            return std::string(BUILDS[0].name) + " and " + build.name + " differ at " + difference;
    }
    return {};
}

std::string compare(std::uint32_t seed)
{
    RandomDiagram const generated = random_diagram(seed);
    OutputTrace simulator;
    return compare(generated, random_inputs(seed, generated.inputs, SCANS), simulator);
}

class ProgramsAgree : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ProgramsAgree, WithTheSimulatorOnEveryScan)
{
    EXPECT_EQ(compare(GetParam()), "") << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramsAgree, ::testing::Range<std::uint32_t>(1, SEEDS + 1));
INSTANTIATE_TEST_SUITE_P(Regressions, ProgramsAgree, ::testing::ValuesIn(REGRESSION_SEEDS));

// The smallest diagrams that read back a register they write, with the values the controller of
// each diagram gives: an input register reads what the last scan left in the register, and a bit
// register keeps 0 or 1 of a word written to it.
constexpr std::uint16_t AI1 = 0x500, AI2 = 0x501, DO1 = 0x800, AO1 = 0x900, AO2 = 0x901, AO3 = 0x902,
                        AO4 = 0x903, AO5 = 0x904;

struct ReadBackRow {
    char const* name;
    RandomDiagram (*make)();
    std::vector<std::vector<std::uint16_t>> inputs; // per scan
    OutputTrace expected;
};

void PrintTo(ReadBackRow const& row, std::ostream* os)
{
    *os << row.name;
}

DiagramPosition at(std::int32_t x, std::int32_t y)
{
    return {x, y};
}

// 7 -> AO1; AO1 read back -> AO2.
RandomDiagram seven_read_back()
{
    RandomDiagram d;
    d.diagram.constant(ROOT, 7, {1}, at(0, 0));
    d.diagram.output_register(ROOT, AO1, {1}, false, at(200, 0));
    d.diagram.input_register(ROOT, AO1, {2}, false, at(0, 130));
    d.diagram.output_register(ROOT, AO2, {2}, false, at(200, 130));
    d.outputs = {{AO1, false}, {AO2, false}};
    return d;
}

// AI1 + 1 -> AO1; AO1 read back + 0 -> AO2, the first ADD above the second.
RandomDiagram sum_read_back()
{
    RandomDiagram d;
    d.diagram.input_register(ROOT, AI1, {1}, false, at(0, 0));
    d.diagram.constant(ROOT, 1, {2}, at(0, 65));
    d.diagram.element(ROOT, opcode::ADD, 1, at(200, 0), {{1}, {2}}, {{3}});
    d.diagram.output_register(ROOT, AO1, {3}, false, at(400, 0));
    d.diagram.input_register(ROOT, AO1, {4}, false, at(0, 260));
    d.diagram.constant(ROOT, 0, {5}, at(0, 325));
    d.diagram.element(ROOT, opcode::ADD, 2, at(200, 260), {{4}, {5}}, {{6}});
    d.diagram.output_register(ROOT, AO2, {6}, false, at(400, 260));
    d.inputs = {{AI1, false}};
    d.outputs = {{AO1, false}, {AO2, false}};
    return d;
}

// AO1 := AI1 + 0; PCNT counts the scans in which AO1 read back differs from AI1 (into AO2).
RandomDiagram lagging_scan_count()
{
    RandomDiagram d;
    d.diagram.input_register(ROOT, AI1, {1}, false, at(0, 0));
    d.diagram.constant(ROOT, 0, {6}, at(0, 65));
    d.diagram.element(ROOT, opcode::ADD, 4, at(200, 0), {{1}, {6}}, {{7}});
    d.diagram.output_register(ROOT, AO1, {7}, false, at(400, 0));
    d.diagram.input_register(ROOT, AO1, {2}, false, at(0, 195));
    d.diagram.element(ROOT, opcode::EQ, 1, at(200, 195), {{2}, {1}}, {{3}});
    d.diagram.element(ROOT, opcode::NOT, 2, at(400, 195), {{3}}, {{4}});
    d.diagram.element(ROOT, opcode::PCNT, 3, at(600, 195), {{4}, {}, {}}, {{5}});
    d.diagram.output_register(ROOT, AO2, {5}, false, at(800, 195));
    d.inputs = {{AI1, false}};
    d.outputs = {{AO1, false}, {AO2, false}};
    return d;
}

// AI1 -> the bit register DO1; DO1 read back -> AO1.
RandomDiagram word_in_bit_register()
{
    RandomDiagram d;
    d.diagram.input_register(ROOT, AI1, {1}, false, at(0, 0));
    d.diagram.output_register(ROOT, DO1, {1}, true, at(200, 0));
    d.diagram.input_register(ROOT, DO1, {2}, true, at(0, 130));
    d.diagram.output_register(ROOT, AO1, {2}, false, at(200, 130));
    d.inputs = {{AI1, false}};
    d.outputs = {{DO1, true}, {AO1, false}};
    return d;
}

// A loop NOT 1 -> COM2 2 -> ADD 3 -> NOT 1, cut before ADD 3, which stands right of the others:
// NOT 1 writes AO1 from what ADD 3 computed in the last scan. COM2 selects AI2 by a constant, so
// the optimiser finds NOT 1 alone reading ADD 3, placed after it.
RandomDiagram write_from_a_later_driver()
{
    RandomDiagram d;
    d.diagram.element(ROOT, opcode::NOT, 1, at(200, 0), {{1}}, {{2}});
    d.diagram.output_register(ROOT, AO1, {2}, false, at(400, 130));
    d.diagram.input_register(ROOT, AI2, {3}, false, at(0, 130));
    d.diagram.constant(ROOT, 1, {4}, at(0, 195));
    d.diagram.element(ROOT, opcode::COM2, 2, at(400, 0), {{2}, {3}, {4}}, {{5}});
    d.diagram.input_register(ROOT, AI1, {6}, false, at(0, 260));
    d.diagram.element(ROOT, opcode::ADD, 3, at(600, 0), {{5}, {6}}, {{1}});
    d.inputs = {{AI1, false}, {AI2, false}};
    d.outputs = {{AO1, false}};
    return d;
}

// A loop NOT 1 -> ADD 2 -> NOT 1, cut before ADD 2, which stands right of NOT 1: NOT 1 inverts
// what ADD 2 computed in the last scan, and AO1, written after ADD 2, shows that.
RandomDiagram inverted_from_a_later_driver()
{
    RandomDiagram d;
    d.diagram.element(ROOT, opcode::NOT, 1, at(200, 0), {{1}}, {{2}});
    d.diagram.input_register(ROOT, AI1, {3}, false, at(0, 130));
    d.diagram.element(ROOT, opcode::ADD, 2, at(400, 0), {{2}, {3}}, {{1}});
    d.diagram.output_register(ROOT, AO1, {2}, false, at(600, 0));
    d.inputs = {{AI1, false}};
    d.outputs = {{AO1, false}};
    return d;
}

// ADD 1 reads AO1 back before composite 1 writes AI1 there; composite 2, below them, reads AO1
// again into ADD 2, the same command as ADD 1: it sees this scan's AI1, ADD 1 the last scan's.
RandomDiagram equal_reads_around_a_write()
{
    RandomDiagram d;
    d.diagram.input_register(ROOT, AO1, {1}, false, at(0, 0));
    d.diagram.element(ROOT, opcode::ADD, 1, at(200, 0), {{1}, {}}, {{2}});
    d.diagram.output_register(ROOT, AO2, {2}, false, at(400, 0));
    d.diagram.output_register(ROOT, AO3, {2}, false, at(400, 65));
    std::size_t const writer = d.diagram.composite(ROOT, at(200, 130), {}, {});
    d.diagram.input_register(writer, AI1, {3}, false, at(0, 0));
    d.diagram.output_register(writer, AO1, {3}, false, at(200, 0));
    std::size_t const reader = d.diagram.composite(ROOT, at(200, 260), {}, {});
    d.diagram.input_register(reader, AO1, {4}, false, at(0, 0));
    d.diagram.element(reader, opcode::ADD, 2, at(200, 0), {{4}, {}}, {{5}});
    d.diagram.output_register(reader, AO4, {5}, false, at(400, 0));
    d.diagram.output_register(reader, AO5, {5}, false, at(400, 65));
    d.inputs = {{AI1, false}};
    d.outputs = {{AO2, false}, {AO4, false}};
    return d;
}

ReadBackRow const READ_BACK_ROWS[] = {
    {"ConstantReadBack", seven_read_back, {{}, {}, {}}, {{7, 0}, {7, 7}, {7, 7}}},
    {"SumReadBackBelowItsWriter", sum_read_back, {{10}, {20}, {30}, {40}}, {{11, 0}, {21, 11}, {31, 21}, {41, 31}}},
    {"LaggingScanCount",
     lagging_scan_count,
     {{1}, {1}, {2}, {2}, {2}, {3}},
     {{1, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2}, {3, 3}}},
    {"WordInBitRegister", word_in_bit_register, {{5}, {5}, {0}, {300}}, {{1, 0}, {1, 1}, {0, 1}, {1, 0}}},
    {"WriteFromALaterDriver",
     write_from_a_later_driver,
     {{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 3}, {0, 3}},
     {{1}, {1}, {0}, {0}, {1}, {0}}},
    {"InvertedFromALaterDriver",
     inverted_from_a_later_driver,
     {{0}, {5}, {0}, {7}, {7}},
     {{1}, {0}, {0}, {1}, {0}}},
    {"EqualReadsAroundAWrite", equal_reads_around_a_write, {{4}, {5}, {5}, {6}}, {{0, 4}, {4, 5}, {5, 5}, {5, 6}}},
};

class ReadBack : public ::testing::TestWithParam<ReadBackRow> {};

TEST_P(ReadBack, GivesTheControllersValuesInEveryProgram)
{
    ReadBackRow const& row = GetParam();
    InputSchedule schedule;
    schedule.values = row.inputs;
    schedule.ticks.assign(row.inputs.size(), 10);
    OutputTrace simulator;
    EXPECT_EQ(compare(row.make(), schedule, simulator), "");
    EXPECT_EQ(simulator, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Diagrams, ReadBack, ::testing::ValuesIn(READ_BACK_ROWS),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
} // namespace kxapi::test
