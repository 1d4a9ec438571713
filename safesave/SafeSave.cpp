#include "SafeSave.h"

#include "InPlaceWrite.h"
#include "SideName.h"
#include "TargetFolder.h"
#include "WholeFile.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The folder of the file `target` and the stem of the files beside it there.
TargetFolder safeSaveFolderOfFile(std::string const& target)
{
    std::string const folder = safeSaveFolderOf(target);
    return TargetFolder(folder, SideName::stem(safeSaveNameOf(target), safeSaveNameMax(folder)));
}

} // namespace

bool SafeSave::failed(Failure* failure, Step step, int error)
{
    *failure = Failure{step, error};
    return false;
}

bool SafeSave::replace(std::string const& path, char const* bytes, std::size_t size, mode_t newFileMode,
                       Failure* failure)
{
    if (path.empty())
        return failed(failure, Step::Open, ENOENT);
    std::string const target = safeSaveFileOf(path);
    struct stat status {};
    bool const existed = ::stat(target.c_str(), &status) == 0;
    // A name past the limit, a folder that is a file or may not be searched.
    if (!existed && errno != ENOENT)
        return failed(failure, Step::Open, errno);
    if (existed && S_ISDIR(status.st_mode))
        return failed(failure, Step::Open, EISDIR);
    // A named pipe, a socket or a device is no file to replace: the rename would put a plain file
    // in its place. It is refused, not written into, so that no save sets a device going or waits
    // on a pipe for a reader.
    if (existed && !S_ISREG(status.st_mode))
        return failed(failure, Step::Open, EINVAL);
    // Renaming over a file its owner protected would replace it all the same.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return failed(failure, Step::Open, errno);
    TargetFolder const folder = safeSaveFolderOfFile(target);
    folder.removeStalePartials();
    // Found before anything changes: once the target is replaced nothing may fail, and a copy
    // that a save cut while this one ran is left to the next.
    std::vector<std::string> const past = folder.keptCopies(false);
    mode_t const mode = existed ? status.st_mode & 0777 : newFileMode;
    std::string partial;
    int const fd = folder.createPartial(mode, partial);
    if (fd < 0)
        return failed(failure, Step::Open, errno);
    // The umask narrowed the mode of the new file; the target's own is the one it keeps. Where the
    // file system keeps no modes the file has the one it gives.
    if (existed)
        ::fchmod(fd, mode);
    if (int const error = WholeFile::writeAndClose(fd, bytes, size)) {
        ::unlink(partial.c_str());
        return failed(failure, Step::Write, error);
    }
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        ::unlink(partial.c_str());
        if (!InPlaceWrite::replace(target, folder, bytes, size, mode, failure))
            return false;
    }
    folder.sync();
    // The target holds the whole new content: what saves cut on the in-place road kept is past.
    for (std::string const& copy : past)
        ::unlink(copy.c_str());
    return true;
}

std::string SafeSave::keptCopyOf(std::string const& path)
{
    if (path.empty())
        return std::string();
    std::vector<std::string> const copies = safeSaveFolderOfFile(safeSaveFileOf(path)).keptCopies();
    return copies.empty() ? std::string() : copies.front();
}
