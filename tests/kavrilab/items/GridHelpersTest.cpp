/*
 * Checks the arithmetic that snaps coordinates to a step and clamps numbers to a range, with one
 * table of cases per group of functions. A table row holds the input and the expected results,
 * GetParam() hands it to the test body, and a PrintTo overload makes a failure readable. The step
 * tests take the step from the row, while the 64-bit floor tests use gridStep(), so their expected
 * values depend on it.
 */
#include "items/GridHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A number as part of a test name: -7 reads "minus7".
std::string nameOf(qint64 v)
{
    // GoogleTest accepts letters, digits and underscores in the names of parameterised tests, so a
    // minus sign would be rejected.
    return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
}

struct StepCase {
    int value;
    int step;
    int rounded;
    int ceiled;
    int floored;
};

void PrintTo(StepCase const& c, std::ostream* os)
{
    *os << c.value << " step " << c.step;
}

class GridHelpersStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(GridHelpersStep, RoundsCeilsAndFloors)
{
    StepCase const c = GetParam();
    EXPECT_EQ(roundToStep(c.value, c.step), c.rounded);
    EXPECT_EQ(ceilToStep(c.value, c.step), c.ceiled);
    EXPECT_EQ(floorToStep(c.value, c.step), c.floored);
}

// Negative values tell floor from truncation: -7 with step 13 floors to -13 and ceils to 0. Halves
// round away from zero, so 5 with step 10 gives 10 and -5 gives -10. A value already on the step,
// such as 26 with 13, stays put in all three functions.
INSTANTIATE_TEST_SUITE_P(Values, GridHelpersStep,
                         ::testing::Values(StepCase{19, 13, 13, 26, 13}, StepCase{20, 13, 26, 26, 13},
                                           StepCase{6, 13, 0, 13, 0}, StepCase{7, 13, 13, 13, 0},
                                           StepCase{-6, 13, 0, 0, -13}, StepCase{-7, 13, -13, 0, -13},
                                           StepCase{-20, 13, -26, -13, -26}, StepCase{26, 13, 26, 26, 26},
                                           StepCase{5, 10, 10, 10, 0}, StepCase{-5, 10, -10, 0, -10},
                                           StepCase{15, 10, 20, 20, 10}, StepCase{100, 10, 100, 100, 100},
                                           StepCase{101, 10, 100, 110, 100}, StepCase{99, 10, 100, 100, 90},
                                           StepCase{-15, 10, -20, -10, -20}),
                         [](::testing::TestParamInfo<StepCase> const& info) {
                             return nameOf(info.param.value) + "_step" + nameOf(info.param.step);
                         });

struct FloorCase {
    qint64 value;
    qint64 floored;
};

void PrintTo(FloorCase const& c, std::ostream* os)
{
    *os << c.value;
}

class GridHelpersFloorIn64Bits : public ::testing::TestWithParam<FloorCase> {};

// Values at and beyond the ends of int have their multiple of the grid step, also where it lies
// outside int.
TEST_P(GridHelpersFloorIn64Bits, FloorsToTheGridStep)
{
    EXPECT_EQ(floorToStep(GetParam().value, gridStep()), GetParam().floored);
}

// The expected values are multiples of 13: 2147483647 floors to 13 * 165191049 = 2147483637, while
// -2147483648 needs -2147483650, two below the smallest int, so the result has to be 64 bits wide.
INSTANTIATE_TEST_SUITE_P(
    Values, GridHelpersFloorIn64Bits,
    ::testing::Values(FloorCase{-2147483648, -2147483650}, FloorCase{2147483647, 2147483637},
                      FloorCase{-2147483650, -2147483650}, FloorCase{-1099511627777, -1099511627786}),
    [](::testing::TestParamInfo<FloorCase> const& info) { return nameOf(info.param.value); });

struct ClampCase {
    int value;
    quint16 uint16;
    int nonNegative;
};

void PrintTo(ClampCase const& c, std::ostream* os)
{
    *os << c.value;
}

class GridHelpersClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(GridHelpersClamp, ClampsToTheRange)
{
    ClampCase const c = GetParam();
    EXPECT_EQ(clampToUInt16(c.value), c.uint16);
    EXPECT_EQ(clampNonNegative(c.value), c.nonNegative);
}

// The two clamps differ above 65535: 65536 becomes 65535 for quint16 but passes clampNonNegative
// unchanged. A plain conversion to quint16 would wrap 65536 to 0.
INSTANTIATE_TEST_SUITE_P(Values, GridHelpersClamp,
                         ::testing::Values(ClampCase{-1, 0, 0}, ClampCase{0, 0, 0},
                                           ClampCase{2970, 2970, 2970}, ClampCase{65535, 65535, 65535},
                                           ClampCase{65536, 65535, 65536}, ClampCase{70000, 65535, 70000}),
                         [](::testing::TestParamInfo<ClampCase> const& info) {
                             return nameOf(info.param.value);
                         });

} // namespace
