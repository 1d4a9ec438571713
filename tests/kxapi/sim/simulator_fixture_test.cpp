#include "SimulationRun.h"
#include "kfd_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using namespace kxapi::test;

namespace {

// One program cycle of 5 ms: the inputs forced before it and the outputs after it, worked out by
// hand from the operations:
// C = A AND B; E = 5 + D (modulo 2^16); Q counts the rising edges of A inside a composite that
// runs only while EN is 1 (PCNT keeps its edge memory while it does not run); L = the DMOV's
// output, the previous cycle's L, plus 1; Y = N on-delayed by 12 ms (DLYN: the counter goes 1,
// 6, 11, 16 while N holds, and 16 > 12 lets N through).
struct Cycle {
    std::uint16_t a, b, d, en, n;
    std::uint16_t c, e, q, l, y;
};

// clang-format off
constexpr std::array<Cycle, 10> cycles = {{
    //  A  B  D       EN N    C  E   Q  L   Y
    {0, 0, 0,      1, 0,   0, 5,  0, 1,  0},
    {1, 0, 7,      1, 1,   0, 12, 1, 2,  0},
    {1, 1, 0xFFFF, 1, 1,   1, 4,  1, 3,  0},
    {0, 1, 3,      1, 1,   0, 8,  1, 4,  0},
    {1, 1, 3,      0, 1,   1, 8,  1, 5,  1},
    {0, 0, 3,      0, 0,   0, 8,  1, 6,  0},
    {1, 0, 3,      1, 1,   0, 8,  2, 7,  0},
    {1, 1, 3,      1, 1,   1, 8,  2, 8,  0},
    {0, 1, 0,      1, 1,   0, 5,  2, 9,  0},
    {1, 1, 1,      1, 1,   1, 6,  3, 10, 1},
}};
// clang-format on

struct FixtureRow {
    char const* name;
    std::uint16_t target;
    bool optimise;
};

void PrintTo(FixtureRow const& row, std::ostream* os)
{
    *os << row.name;
}

class SimulatorFixtureTest : public testing::TestWithParam<FixtureRow> {};

// Whatever the diagram's own target and the optimisation asked for, the program that runs is the
// plain one for the simulation target, so every row gives the same outputs.
TEST_P(SimulatorFixtureTest, OutputsOfEveryCycle)
{
    SimulationRun run(kfd_file(simulator_fixture_body(GetParam().target)), GetParam().optimise);
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    EXPECT_EQ(run.created(), 1);
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        Cycle const& c = cycles[i];
        run.set_register(100, c.a);
        run.set_register(101, c.b);
        run.set_register(102, c.d);
        run.set_register(103, c.en);
        run.set_register(104, c.n);
        ASSERT_GT(run.cycle(5), 0) << "cycle " << i + 1;
        EXPECT_EQ(run.output_register(200), c.c) << "C, cycle " << i + 1;
        EXPECT_EQ(run.output_register(201), c.e) << "E, cycle " << i + 1;
        EXPECT_EQ(run.output_register(202), c.q) << "Q, cycle " << i + 1;
        EXPECT_EQ(run.output_register(203), c.l) << "L, cycle " << i + 1;
        EXPECT_EQ(run.output_register(204), c.y) << "Y, cycle " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SimulatorFixtureTest,
                         testing::Values(FixtureRow{"simulation_target", 17, false},
                                         FixtureRow{"simulation_target_optimised", 17, true},
                                         FixtureRow{"controller_target", 10, false},
                                         FixtureRow{"controller_target_optimised", 10, true}),
                         [](auto const& info) { return std::string(info.param.name); });

// A reset clears every net, forced inputs included, and starts the program again: the next cycle
// is a first cycle.
TEST(SimulatorFixture, ResetStartsAgain)
{
    SimulationRun run(kfd_file(simulator_fixture_body()));
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    for (std::size_t i = 0; i < 4; ++i) {
        run.set_register(100, cycles[i].a);
        run.set_register(103, 1);
        ASSERT_GT(run.cycle(5), 0);
    }
    EXPECT_EQ(run.output_register(203), 4);
    EXPECT_EQ(kxapi2_sim_reset(run.handle()), 0);
    std::vector<std::uint16_t> nets(4096, 0xAAAA);
    kxapi2_sim_get_all_net_values(nets.data(), run.handle());
    EXPECT_EQ(nets, std::vector<std::uint16_t>(4096, 0));
    ASSERT_GT(run.cycle(5), 0);
    EXPECT_EQ(run.output_register(203), 1);
    EXPECT_EQ(run.output_register(201), 5); // D is 0 again
    EXPECT_EQ(run.output_register(202), 0); // EN is 0 again: the counter did not run
}

} // namespace
