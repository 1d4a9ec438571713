/*
 * Makes, finds and removes the files beside a save's target by their names alone: no list is held
 * in memory, so what a killed process left is found by reading the folder. The process id within a
 * name tells whose file it is. Both scans share one walk and differ in the name test and in what
 * they do with a match. A partial may later be renamed to a copy, which is reported as kept only
 * once the folder is flushed.
 */
#include "TargetFolder.h"

#include "SideName.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Signal 0 sends nothing and only tests whether the process exists. ESRCH alone proves it gone;
// EPERM means it runs under another user, so its files stay.
bool ownerIsGone(pid_t owner)
{
    return owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH;
}

// Calls `found` with the name and status of each regular file in `folder` whose owner `ownerOf`
// names (not 0).
void forEachSideFile(std::string const& folder, std::function<pid_t(std::string const&)> const& ownerOf,
                     std::function<void(int, char const*, pid_t, struct stat const&)> const& found)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (dirent const* entry = ::readdir(dir.get())) {
        pid_t const owner = ownerOf(entry->d_name);
        struct stat status {};
        if (owner > 0 && ::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            found(::dirfd(dir.get()), entry->d_name, owner, status);
    }
}

} // namespace

TargetFolder::TargetFolder(std::string path, std::string stem)
    : _path(std::move(path))
    , _stem(std::move(stem))
{
}

int TargetFolder::createPartial(mode_t mode, std::string& partial) const
{
    // Shared by all threads and objects of the process, so that two saves at once draw different
    // numbers under the same process id.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        partial = joined(SideName::partial(_stem, ::getpid(), counter++));
        int const fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a taken name is worth another number; any other error would meet the next name too.
        // After 100 taken names errno is still EEXIST for the caller.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void TargetFolder::removeStalePartials() const
{
    forEachSideFile(
        _path, [this](std::string const& name) { return SideName::partialOwner(name, _stem); },
        [](int dir, char const* name, pid_t owner, struct stat const&) {
            if (ownerIsGone(owner))
                ::unlinkat(dir, name, 0);
        });
}

int TargetFolder::keepAsCopy(std::string const& partial, std::string& copy) const
{
    copy = SideName::copyOfPartial(partial);
    // A copy a process of the same number left, killed long ago, is not replaced.
    if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) != 0) {
        // A file system that takes no such flag still makes a link only where no file is.
        if (errno != EINVAL || ::link(partial.c_str(), copy.c_str()) != 0)
            return errno;
        ::unlink(partial.c_str());
    }
    // The new name is sure to outlast a power loss only after this flush, so a copy that could not
    // be flushed is removed rather than relied on.
    if (int const error = sync()) {
        ::unlink(copy.c_str());
        return error;
    }
    return 0;
}

std::vector<std::string> TargetFolder::keptCopies(bool ownToo) const
{
    std::vector<std::pair<struct timespec, std::string>> found;
    forEachSideFile(
        _path, [this](std::string const& name) { return SideName::copyOwner(name, _stem); },
        [&](int, char const* name, pid_t owner, struct stat const& status) {
            // ownerIsGone answers false for this process, so its own copies need a test of their
            // own. Copies of other running processes are left out, as their in-place write may
            // still need them.
            if ((ownToo && owner == ::getpid()) || ownerIsGone(owner))
                found.emplace_back(status.st_mtim, joined(name));
        });
    std::sort(found.begin(), found.end(), [](auto const& a, auto const& b) {
        if (a.first.tv_sec != b.first.tv_sec)
            return a.first.tv_sec > b.first.tv_sec;
        if (a.first.tv_nsec != b.first.tv_nsec)
            return a.first.tv_nsec > b.first.tv_nsec;
        // Equal times fall back to the name, which keeps the order the same from call to call.
        return a.second < b.second;
    });
    std::vector<std::string> copies;
    for (auto const& copy : found)
        copies.push_back(copy.second);
    return copies;
}

int TargetFolder::sync() const
{
    int const fd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // A file system that cannot flush a folder keeps its entries as it can.
    int const error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    return error;
}

std::string TargetFolder::joined(std::string const& name) const
{
    // The path must not be empty, as back() needs a character. The root gives "/name", not
    // "//name".
    return _path.back() == '/' ? _path + name : _path + "/" + name;
}
