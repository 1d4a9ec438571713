#pragma once

#include <string>

namespace kxsfx {

// The path of the running program's own file (from /proc/self/exe), where its payload is; empty
// when it cannot be read.
std::string selfExecutablePath();

} // namespace kxsfx
