#include "InPlaceWrite.h"

#include "WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool inPlaceFailed(SafeSave::Failure* failure, SafeSave::Step step, int error)
{
    *failure = SafeSave::Failure{step, error};
    return false;
}

// A complete copy of `old` beside the target, read back; 0 and its path in `copy` when made.
int inPlaceKeepCopy(std::string const& old, std::string& copy)
{
    int const fd = ::mkostemp(&copy[0], O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = WholeFile::writeAndClose(fd, old.data(), old.size());
    std::string back;
    if (failure == 0)
        failure = WholeFile::read(copy, back);
    if (failure == 0 && back != old)
        failure = EIO;
    if (failure != 0)
        ::unlink(copy.c_str());
    return failure;
}

} // namespace

bool InPlaceWrite::replace(std::string const& target, std::string const& copyTemplate, char const* bytes,
                           std::size_t size, unsigned newFileMode, SafeSave::Failure* failure)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (int const error = WholeFile::overwrite(target, bytes, size, newFileMode)) {
            ::unlink(target.c_str());
            return inPlaceFailed(failure, SafeSave::Step::Write, error);
        }
        return true;
    }
    std::string old;
    if (int const error = WholeFile::read(target, old))
        return inPlaceFailed(failure, SafeSave::Step::Replace, error);
    std::string copy = copyTemplate;
    if (int const error = inPlaceKeepCopy(old, copy))
        return inPlaceFailed(failure, SafeSave::Step::Replace, error);
    if (int const error = WholeFile::overwrite(target, bytes, size, newFileMode)) {
        // An open that failed changed nothing; otherwise the old content goes back in.
        std::string now;
        bool const restored = (WholeFile::read(target, now) == 0 && now == old) ||
                              WholeFile::overwrite(target, old.data(), old.size(), newFileMode) == 0;
        if (restored)
            ::unlink(copy.c_str());
        return inPlaceFailed(failure, SafeSave::Step::Write, error);
    }
    if (::unlink(copy.c_str()) != 0)
        return inPlaceFailed(failure, SafeSave::Step::Replace, errno);
    return true;
}
