/*
 * Repeats one compile of a fixed diagram and lets a later allocation fail each time, until a run
 * ends without reaching the chosen one. Each failing run must give the same clean set of outputs,
 * and the run that is left alone must succeed.
 */
#include "AllocationFailure.h"
#include "compiled_program.h"
#include "random_diagram.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

#include <string>

namespace kxapi::test {
namespace {

// Every allocation of a compile in turn fails: none lets an exception out, each is the error
// Unknown with no program and zero percentages, and nothing leaks (the sanitizer's leak check).
class CompileUnderAllocationFailure : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(CompileUnderAllocationFailure, IsTheUnknownErrorAtEveryAllocation)
{
    std::vector<kxapi_net_record> const records = random_diagram(7).diagram.records();
    std::vector<std::uint16_t> table(records.size(), 0);
    long failing = 0;
    for (;; ++failing) {
        target::Target* made = nullptr;
        // Starting from -1 makes the checks for 0 below show that the call really wrote its
        // outputs.
        int rom = -1;
        int ram = -1;
        int code = -1;
        std::string exception;
        // Room for the text "out of memory" is taken before the failure is armed.
        exception.reserve(64);
        bool ok = false;
        bool fired = false;
        {
            AllocationFailure failure(failing);
            ok = kxapi3_trg_compile(records.data(), table.data(), records.size(), SIMULATION_TARGET,
                                    GetParam(), &made, &rom, &ram, &code, &exception);
            // Read while the object still exists; the checks after this block allocate again and
            // must run without it.
            fired = failure.fired();
        }
        // The compile finished before reaching the chosen allocation, so the earlier rounds have
        // covered them all.
        if (!fired) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(code, 0);
            kxapi3_trg_free(made);
            break;
        }
        ASSERT_FALSE(ok) << "allocation " << failing;
        EXPECT_EQ(code, 1) << "allocation " << failing;
        EXPECT_EQ(made, nullptr) << "allocation " << failing;
        EXPECT_EQ(rom, 0);
        EXPECT_EQ(ram, 0);
        EXPECT_EQ(exception, "out of memory");
    }
    // Catches a loop that ended at once because the failure never took effect.
    EXPECT_GT(failing, 10);
}

INSTANTIATE_TEST_SUITE_P(Modes, CompileUnderAllocationFailure,
                         ::testing::Values(optimizer::PLAIN, optimizer::OPTIMISED),
                         [](auto const& info) { return info.param == optimizer::PLAIN ? "Plain" : "Optimised"; });

} // namespace
} // namespace kxapi::test
