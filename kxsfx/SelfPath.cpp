/*
 * Asks the kernel for the path of the running program through its /proc link.
 */
#include "SelfPath.h"

#include <unistd.h>

#include <vector>

namespace kxsfx {

std::string selfExecutablePath()
{
    std::vector<char> buffer(4096);
    ssize_t const length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without an error, so a full buffer counts as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace kxsfx
