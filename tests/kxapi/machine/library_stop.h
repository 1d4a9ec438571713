#pragma once

#include "CaseName.h"
#include "ChildRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

namespace kxapi::machine_tests {

// A call the library refuses, as a row of a table: it stops the program, writing `reason` on
// standard error and aborting.
struct LibraryStopCase {
    char const* name;
    void (*call)();
    char const* reason;
};

inline void PrintTo(LibraryStopCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Runs the row's call in a child of the test program and checks how that ended.
inline void expect_library_stop(LibraryStopCase const& row)
{
    ChildEnd const end = runInChild(row.call);
    ASSERT_TRUE(end.inTime) << "the call neither stopped nor returned";
    EXPECT_EQ(end.signal, SIGABRT) << "exit code " << end.exitCode;
    EXPECT_EQ(end.standardError, std::string(row.reason) + "\n");
}

} // namespace kxapi::machine_tests
