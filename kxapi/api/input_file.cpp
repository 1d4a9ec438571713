#include "kxapi/api/input_file.h"

#include "wholeinput/WholeInput.h"

#include <cerrno>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace kxapi::api {

namespace {

// A stream over a copy of `bytes` in an anonymous file in memory, which goes when the stream is
// closed: no file is left on a disk, and the stream seeks as a file's does.
std::FILE* inputFileInMemory(std::string const& bytes)
{
    int const fd = ::memfd_create("kxapi-input", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t const n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int const failure = n < 0 ? errno : EIO;
            ::close(fd);
            errno = failure;
            return nullptr;
        }
        done += static_cast<std::size_t>(n);
    }
    std::FILE* const file = ::lseek(fd, 0, SEEK_SET) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        int const failure = errno;
        ::close(fd);
        errno = failure;
    }
    return file;
}

} // namespace

InputFile open_input_file(char const* path)
{
    WholeInput::Refusal refusal;
    WholeInput::Kind kind = WholeInput::Kind::RegularFile;
    int const fd = WholeInput::open(path, &refusal, &kind);
    if (fd < 0) {
        errno = refusal.error != 0 ? refusal.error : refusal.kind == WholeInput::Kind::Folder ? EISDIR : EINVAL;
        return nullptr;
    }
    std::FILE* file = nullptr;
    if (kind == WholeInput::Kind::ShellPipe) {
        // A pipe is read here to its end, or to the bound a pipe is read to, so that the readers,
        // which may read a stream again from its start, read a file.
        std::string bytes;
        if (WholeInput::readOpen(fd, kind, bytes, &refusal))
            file = inputFileInMemory(bytes);
        else
            errno = refusal.error;
        int const failure = errno;
        ::close(fd);
        errno = failure;
        return InputFile(file);
    }
    file = ::fdopen(fd, "rb");
    if (!file) {
        int const failure = errno;
        ::close(fd);
        errno = failure;
    }
    return InputFile(file);
}

} // namespace kxapi::api
