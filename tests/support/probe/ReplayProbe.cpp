// A fuzz target of the corpus replay's main, run by the test mains' test: it tells where its home
// is and whether each input came at an address.
#include "HomeReport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    writeHomeReport();
    std::printf("an input of %zu bytes at %s\n", size, data ? "an address" : "no address");
    return 0;
}
