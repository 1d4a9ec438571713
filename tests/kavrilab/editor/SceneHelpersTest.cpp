/*
 * Checks grid snapping for whole and fractional coordinates, and the choice of a free name. The
 * two snapping suites share SnapCase and differ in the overload they reach: one casts the value to
 * int, the other passes the double.
 */
#include "editor/SnapToGrid.h"
#include "editor/UniqueName.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A number as part of a test name: -7.5 reads "minus7_5".
std::string nameOf(double v)
{
    // GoogleTest allows only letters, digits and underscores in these names, so the sign and the
    // point are replaced.
    std::string text = QString::number(v < 0 ? -v : v).replace('.', '_').toStdString();
    return v < 0 ? "minus" + text : text;
}

struct SnapCase {
    double value;
    int snapped;
};

void PrintTo(SnapCase const& c, std::ostream* os)
{
    *os << c.value << " -> " << c.snapped;
}

class SnapToGridInt : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapToGridInt, GivesTheNearestMultipleOf13)
{
    EXPECT_EQ(snapToGrid(static_cast<int>(GetParam().value)), GetParam().snapped);
}

// The turn lies between 6 and 7, half of 13. 2970 is 228 * 13 + 6, so it goes down to 2964.
INSTANTIATE_TEST_SUITE_P(Values, SnapToGridInt,
                         ::testing::Values(SnapCase{6, 0}, SnapCase{7, 13}, SnapCase{-6, 0},
                                           SnapCase{-7, -13}, SnapCase{19, 13}, SnapCase{20, 26},
                                           SnapCase{2970, 2964}),
                         [](::testing::TestParamInfo<SnapCase> const& info) {
                             return nameOf(info.param.value);
                         });

class SnapToGridDouble : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapToGridDouble, TruncatesFirst)
{
    EXPECT_EQ(snapToGrid(GetParam().value), GetParam().snapped);
}

// 6.99 becomes 6 and gives 0, though 13 is nearer; 19.9 becomes 19 and gives 13, not 26.
INSTANTIATE_TEST_SUITE_P(Values, SnapToGridDouble,
                         ::testing::Values(SnapCase{6.5, 0}, SnapCase{6.99, 0}, SnapCase{7.0, 13},
                                           SnapCase{19.9, 13}, SnapCase{-6.9, 0}, SnapCase{-7.5, -13}),
                         [](::testing::TestParamInfo<SnapCase> const& info) {
                             return nameOf(info.param.value);
                         });

TEST(MakeUniqueName, FreeBaseIsKept)
{
    EXPECT_EQ(makeUniqueName("Block", [](QString const&) { return false; }), "Block");
}

TEST(MakeUniqueName, FirstFreeNumberIsAppended)
{
    // Block_3 lies beyond the gap, so the result must be the first free number, not one past the
    // highest.
    QSet<QString> const taken{"Block", "Block_1", "Block_3"};
    EXPECT_EQ(makeUniqueName("Block", [&taken](QString const& n) { return taken.contains(n); }), "Block_2");
}

} // namespace
