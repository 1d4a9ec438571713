/*
 * Moves whole contents between memory and files, and reports a failure as an error number
 * returned, not left in errno. The in-place road is built from the other steps: write, flush,
 * close, then read back and compare.
 */
#include "WholeFile.h"

#include "wholeinput/WholeInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int WholeFile::write(int fd, char const* bytes, std::size_t size)
{
    std::size_t done = 0;
    // A call may take fewer bytes than offered: of 10 bytes, 4 taken leave done at 4, and the next
    // call offers the other 6.
    while (done < size) {
        ssize_t const n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing and says nothing fails as the device's own error.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

int WholeFile::writeAndClose(int fd, char const* bytes, std::size_t size)
{
    int const failure = write(fd, bytes, size);
    // A file system that writes late may tell its failure only here.
    if (::close(fd) != 0 && failure == 0)
        return errno;
    return failure;
}

int WholeFile::read(std::string const& path, std::string& bytes)
{
    WholeInput::Refusal refusal;
    if (WholeInput::read(path.c_str(), bytes, &refusal))
        return 0;
    // A refusal without an error number still needs a nonzero answer, since 0 would mean the file
    // was read.
    if (refusal.error != 0)
        return refusal.error;
    return refusal.kind == WholeInput::Kind::Folder ? EISDIR : EINVAL;
}

int WholeFile::overwrite(std::string const& path, char const* bytes, std::size_t size, unsigned mode)
{
    // O_TRUNC drops the old content before the first new byte is written, so any later failure
    // leaves the file without it.
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    if (int const failure = writeAndClose(fd, bytes, size))
        return failure;
    std::string back;
    if (int const failure = read(path, back))
        return failure;
    return back.size() == size && (size == 0 || std::memcmp(back.data(), bytes, size) == 0) ? 0 : EIO;
}
