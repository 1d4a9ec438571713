/*
 * Interposes fsync: the real flush runs first, then the callback a live FlushWatch installed may
 * turn its result into a failure.
 */
#include "FlushWatch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace {

std::function<int(std::string const&)> flushWatchSeen;

std::string flushWatchPathOf(int fd)
{
    std::string const link = "/proc/self/fd/" + std::to_string(fd);
    char path[PATH_MAX];
    ssize_t const length = ::readlink(link.c_str(), path, sizeof path);
    // readlink adds no terminating null, so the returned length bounds the string.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

FlushWatch::FlushWatch(std::function<int(std::string const& path)> seen)
{
    flushWatchSeen = std::move(seen);
}

FlushWatch::~FlushWatch()
{
    flushWatchSeen = nullptr;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT skips this definition, which would otherwise call itself without end.
    static Fsync const next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    int const result = next(fd);
    if (!flushWatchSeen)
        return result;
    // The callback may change errno, so the flush's own value is restored unless an error replaces
    // it.
    int const saved = errno;
    int const error = flushWatchSeen(flushWatchPathOf(fd));
    errno = error != 0 ? error : saved;
    return error != 0 ? -1 : result;
}
