#include "SmallDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <utility>
#include <vector>

namespace {

// Moves the calling thread into a mount namespace of its own once, in which no mount is shared
// with another namespace. Empty when done, else why not.
std::string smallDiskOwnNamespace()
{
    thread_local std::string const why = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        // Without this a mount under a shared mount would reach the namespace this came from.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("the mounts cannot be made private: ") + std::strerror(errno);
        return std::string();
    }();
    return why;
}

} // namespace

SmallDisk::SmallDisk(std::string folder, long kilobytes)
    : _folder(std::move(folder))
{
    _why = smallDiskOwnNamespace();
    if (!_why.empty())
        return;
    std::string const options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    if (mount("tmpfs", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        _why = std::string("no tmpfs can be mounted: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    if (mounted())
        umount2(_folder.c_str(), MNT_DETACH);
}

bool SmallDisk::fill(std::string const& name) const
{
    if (!mounted())
        return false;
    int const file = open((_folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    std::vector<char> const block(4096, 'x');
    bool full = false;
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        // Halving the block fills the last page's bytes too.
        for (;;) {
            ssize_t const written = write(file, block.data(), size);
            if (written <= 0) {
                full = written < 0 && errno == ENOSPC;
                break;
            }
        }
    }
    close(file);
    return full;
}
