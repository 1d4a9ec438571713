// The guard of the compiler: what the simulator runs (the plain program for the simulation
// target) and what a controller runs (the plain or the optimised program for its own target) must
// write the same outputs on every scan. Random diagrams cover what hand-made cases miss.

#include "compiled_program.h"
#include "random_diagram.h"
#include "sim_runner.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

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
std::vector<std::uint32_t> const REGRESSION_SEEDS{};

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

std::string compare(std::uint32_t seed)
{
    RandomDiagram const generated = random_diagram(seed);
    std::vector<kxapi_net_record> const records = generated.diagram.records();
    InputSchedule const schedule = random_inputs(seed, generated.inputs, SCANS);
    OutputTrace simulator;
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

class ProgramsAgree : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ProgramsAgree, WithTheSimulatorOnEveryScan)
{
    EXPECT_EQ(compare(GetParam()), "") << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramsAgree, ::testing::Range<std::uint32_t>(1, SEEDS + 1));
INSTANTIATE_TEST_SUITE_P(Regressions, ProgramsAgree, ::testing::ValuesIn(REGRESSION_SEEDS));

} // namespace
} // namespace kxapi::test
