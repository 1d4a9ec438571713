#pragma once

#include <string_view>

namespace kxapi {

// Ends the process after printing `message` on the standard error stream. Only for programming
// errors of the library's callers (a missing state, an index beyond the machine's registers),
// never for anything a file can cause.
[[noreturn]] void stop_library(std::string_view message);

} // namespace kxapi
