// Test main for the binaries without Qt: GoogleTest's own, in a home of the program's own.
#include "TestHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestHome::enter();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
