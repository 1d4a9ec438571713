/*
 * Prints a message to standard error, flushes it and aborts the process.
 */
#include "kxapi/lib/src/stop.h"

#include <cstdio>
#include <cstdlib>

namespace kxapi {

void stop_library(std::string_view message)
{
    std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace kxapi
