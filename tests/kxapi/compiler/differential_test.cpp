// The guard of the optimizer: a plain and an optimised program of the same diagram must write the
// same outputs on every scan. Random diagrams cover what hand-made cases miss.

#include "compiled_program.h"
#include "random_diagram.h"
#include "sim_runner.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kxapi::test {
namespace {

// A controller with bit cells, where a net typed as a bit keeps only 0 or 1.
constexpr std::uint32_t BIT_CELL_TARGET = 10;
constexpr int SCANS = 300;
constexpr std::uint32_t SEEDS = 500;

// Seeds outside the range above that once found a difference stay here as fixed cases. A failing
// seed is named in the failure message.
std::vector<std::uint32_t> const REGRESSION_SEEDS{};

std::string compare_on(std::uint32_t seed, std::uint32_t target_type)
{
    RandomDiagram const generated = random_diagram(seed);
    std::vector<kxapi_net_record> const records = generated.diagram.records();
    CompiledProgram const plain = compile_records(records, target_type, optimizer::PLAIN);
    CompiledProgram const optimised = compile_records(records, target_type, optimizer::OPTIMISED);
    if (!plain.ok || !optimised.ok)
        return "compile failed: plain " + std::to_string(plain.error_code) + ", optimised " +
               std::to_string(optimised.error_code);
    InputSchedule const schedule = random_inputs(seed, generated.inputs, SCANS);
    std::string failure;
    OutputTrace const expected =
        run_program(*plain.target, generated.inputs, generated.outputs, schedule, failure);
    if (!failure.empty())
        return "plain run: " + failure;
    OutputTrace const actual =
        run_program(*optimised.target, generated.inputs, generated.outputs, schedule, failure);
    if (!failure.empty())
        return "optimised run: " + failure;
    for (std::size_t scan = 0; scan < expected.size(); ++scan)
        for (std::size_t k = 0; k < expected[scan].size(); ++k)
            if (expected[scan][k] != actual[scan][k])
                return "scan " + std::to_string(scan) + ", output register " +
                       std::to_string(generated.outputs[k].address) + ": plain " +
                       std::to_string(expected[scan][k]) + ", optimised " + std::to_string(actual[scan][k]);
    return {};
}

class PlainAndOptimisedAgree : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PlainAndOptimisedAgree, OnTheSimulationTarget)
{
    EXPECT_EQ(compare_on(GetParam(), SIMULATION_TARGET), "") << "seed " << GetParam();
}

TEST_P(PlainAndOptimisedAgree, OnATargetWithBitCells)
{
    EXPECT_EQ(compare_on(GetParam(), BIT_CELL_TARGET), "") << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlainAndOptimisedAgree, ::testing::Range<std::uint32_t>(1, SEEDS + 1));
INSTANTIATE_TEST_SUITE_P(Regressions, PlainAndOptimisedAgree, ::testing::ValuesIn(REGRESSION_SEEDS));

} // namespace
} // namespace kxapi::test
