// A program of the plain test main, run by the test mains' test: it tells where its home is.
#include "HomeReport.h"

#include <gtest/gtest.h>

TEST(PlainProbe, ReportsItsHome)
{
    writeHomeReport();
}
