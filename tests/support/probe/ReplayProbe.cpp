// A fuzz target of the corpus replay's main, run by the test mains' test: it tells where its home
// is.
#include "HomeReport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const*, std::size_t)
{
    writeHomeReport();
    return 0;
}
