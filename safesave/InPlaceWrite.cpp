#include "InPlaceWrite.h"

#include "TargetFolder.h"
#include "WholeFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A complete copy of `old` beside the target, read back and named as a copy; 0 and its path in
// `copy` when made, else nothing is left of it.
int inPlaceKeepCopy(TargetFolder const& folder, std::string const& old, std::string& copy)
{
    std::string partial;
    int const fd = folder.createPartial(0600, partial);
    if (fd < 0)
        return errno;
    int failure = WholeFile::writeAndClose(fd, old.data(), old.size());
    std::string back;
    if (failure == 0)
        failure = WholeFile::read(partial, back);
    if (failure == 0 && back != old)
        failure = EIO;
    if (failure == 0)
        failure = folder.keepAsCopy(partial, copy);
    if (failure != 0)
        ::unlink(partial.c_str());
    return failure;
}

} // namespace

bool InPlaceWrite::replace(std::string const& target, TargetFolder const& folder, char const* bytes,
                           std::size_t size, unsigned newFileMode, SafeSave::Failure* failure)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (int const error = WholeFile::overwrite(target, bytes, size, newFileMode)) {
            ::unlink(target.c_str());
            return SafeSave::failed(failure, SafeSave::Step::Write, error);
        }
        return true;
    }
    std::string old;
    if (int const error = WholeFile::read(target, old))
        return SafeSave::failed(failure, SafeSave::Step::Replace, error);
    std::string copy;
    if (int const error = inPlaceKeepCopy(folder, old, copy))
        return SafeSave::failed(failure, SafeSave::Step::Replace, error);
    if (int const error = WholeFile::overwrite(target, bytes, size, newFileMode)) {
        // An open that failed changed nothing; otherwise the old content goes back in.
        std::string now;
        bool const restored = (WholeFile::read(target, now) == 0 && now == old) ||
                              WholeFile::overwrite(target, old.data(), old.size(), newFileMode) == 0;
        if (restored)
            ::unlink(copy.c_str());
        return SafeSave::failed(failure, SafeSave::Step::Write, error);
    }
    if (::unlink(copy.c_str()) != 0)
        return SafeSave::failed(failure, SafeSave::Step::Replace, errno);
    return true;
}
