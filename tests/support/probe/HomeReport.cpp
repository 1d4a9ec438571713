/*
 * Dumps a fixed list of environment variables to a file; a failed assertion ends the function
 * early.
 */
#include "HomeReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

void writeHomeReport()
{
    char const* const path = std::getenv("KAVR_PROBE_REPORT");
    ASSERT_NE(path, nullptr);
    std::ofstream report(path);
    for (char const* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR",
          "TEST_TMPDIR", "KXAPI_COM1", "KXAPI_COM252", "KXAPI_COM299", "KXAPI_HID"}) {
        char const* const value = std::getenv(name);
        // An unset variable and an empty one both come out as `NAME=`.
        report << name << '=' << (value ? value : "") << '\n';
    }
    ASSERT_TRUE(report.good());
}
