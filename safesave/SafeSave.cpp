#include "SafeSave.h"

#include "InPlaceWrite.h"
#include "SideName.h"
#include "WholeFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel's own bound on the links of one path.
constexpr int safeSaveLinkDepth = 40;

std::string safeSaveFolderOf(std::string const& path)
{
    std::size_t const slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string safeSaveNameOf(std::string const& path)
{
    std::size_t const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string safeSaveJoined(std::string const& folder, std::string const& name)
{
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The file a link names, and so on, as opening the path would reach it; a link that names a
// missing file leads to that file. Past the kernel's bound the path itself.
std::string safeSaveFileOf(std::string const& path)
{
    std::string file = path;
    for (int depth = 0; depth < safeSaveLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return file;
        std::string target(static_cast<std::size_t>(status.st_size) + PATH_MAX, '\0');
        ssize_t const length = ::readlink(file.c_str(), &target[0], target.size());
        if (length <= 0)
            return file;
        target.resize(static_cast<std::size_t>(length));
        file = target[0] == '/' || file.find('/') == std::string::npos
                   ? target
                   : safeSaveJoined(safeSaveFolderOf(file), target);
    }
    return path;
}

std::size_t safeSaveNameMax(std::string const& folder)
{
    long const limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 && limit < NAME_MAX ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// Removes the partials of `stem` whose process is gone: the saves it killed left them.
void safeSaveRemoveStalePartials(std::string const& folder, std::string const& stem)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (dirent const* entry = ::readdir(dir.get())) {
        pid_t const owner = SideName::partialOwner(entry->d_name, stem);
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

// A new partial of `stem` in `folder`, open for writing; -1 with errno set when none can be made.
int safeSaveCreatePartial(std::string const& folder, std::string const& stem, mode_t mode, std::string& partial)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        partial = safeSaveJoined(folder, SideName::partial(stem, ::getpid(), counter++));
        int const fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The folder's entry of a rename is on the disk only once the folder is synced too.
void safeSaveSyncFolder(std::string const& folder)
{
    int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool safeSaveFailed(SafeSave::Failure* failure, SafeSave::Step step, int error)
{
    *failure = SafeSave::Failure{step, error};
    return false;
}

} // namespace

bool SafeSave::replace(std::string const& path, char const* bytes, std::size_t size, mode_t newFileMode,
                       Failure* failure)
{
    if (path.empty())
        return safeSaveFailed(failure, Step::Open, ENOENT);
    std::string const target = safeSaveFileOf(path);
    struct stat status {};
    bool const existed = ::stat(target.c_str(), &status) == 0;
    // A name past the limit, a folder that is a file or may not be searched.
    if (!existed && errno != ENOENT)
        return safeSaveFailed(failure, Step::Open, errno);
    if (existed && S_ISDIR(status.st_mode))
        return safeSaveFailed(failure, Step::Open, EISDIR);
    // A named pipe, a socket or a device is no file to replace: the rename would put a plain file
    // in its place.
    if (existed && !S_ISREG(status.st_mode))
        return safeSaveFailed(failure, Step::Open, EINVAL);
    // Renaming over a file its owner protected would replace it all the same.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return safeSaveFailed(failure, Step::Open, errno);
    std::string const folder = safeSaveFolderOf(target);
    std::string const stem = SideName::stem(safeSaveNameOf(target), safeSaveNameMax(folder));
    safeSaveRemoveStalePartials(folder, stem);
    mode_t const mode = existed ? status.st_mode & 0777 : newFileMode;
    std::string partial;
    int const fd = safeSaveCreatePartial(folder, stem, mode, partial);
    if (fd < 0)
        return safeSaveFailed(failure, Step::Open, errno);
    // The umask narrowed the mode of the new file; the target's own is the one it keeps. Where the
    // file system keeps no modes the file has the one it gives.
    if (existed)
        ::fchmod(fd, mode);
    if (int const error = WholeFile::writeAndClose(fd, bytes, size)) {
        ::unlink(partial.c_str());
        return safeSaveFailed(failure, Step::Write, error);
    }
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        ::unlink(partial.c_str());
        if (!InPlaceWrite::replace(target, safeSaveJoined(folder, SideName::copyTemplate(stem)), bytes, size, mode,
                                   failure))
            return false;
    }
    safeSaveSyncFolder(folder);
    return true;
}
