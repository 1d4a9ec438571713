// Download sizes on an int progress bar: shown as they are up to the int range, scaled beyond it.

#include "update/UpdaterProgress.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// One row: total and downloaded are sizes in 64 bits, maximum and value what the int bar should
// hold for them.
struct ProgressCase {
    quint64 total;
    quint64 downloaded;
    int maximum;
    int value;
};

class UpdaterProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(UpdaterProgressTest, ScalesIntoTheIntRange)
{
    QProgressBar bar;
    UpdaterProgress::start(&bar, GetParam().total);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), GetParam().maximum);
    // Starting has to put the bar at 0 itself, before a first size is shown.
    EXPECT_EQ(bar.value(), 0);
    UpdaterProgress::show(&bar, GetParam().total, GetParam().downloaded);
    EXPECT_EQ(bar.value(), GetParam().value);
}

// Totals up to 2147483647 are used as they are, larger ones are scaled down and cut: 2147483647 of
// 2147483648 gives 2147483646. A download beyond its total is held at the maximum, as with
// 5000000000 of 1000, and a total of 0 gives the range 0 to 0.
INSTANTIATE_TEST_SUITE_P(Sizes, UpdaterProgressTest,
    ::testing::Values(ProgressCase{1000, 0, 1000, 0}, ProgressCase{1000, 999, 1000, 999},
        ProgressCase{1000, 1000, 1000, 1000}, ProgressCase{1000, 5000000000ull, 1000, 1000},
        ProgressCase{0, 0, 0, 0}, ProgressCase{2147483647, 2147483647, 2147483647, 2147483647},
        ProgressCase{2147483648ull, 2147483647, 2147483647, 2147483646},
        ProgressCase{3000000000ull, 1500000000, 2147483647, 1073741823},
        ProgressCase{3000000000ull, 3000000000ull, 2147483647, 2147483647},
        ProgressCase{3000000000ull, 4000000000ull, 2147483647, 2147483647}));

} // namespace
