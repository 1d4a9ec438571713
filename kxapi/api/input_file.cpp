#include "kxapi/api/input_file.h"

#include "wholeinput/WholeInput.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace kxapi::api {

namespace {

// A stream over a copy of `bytes` in memory, which the stream frees when it is closed.
std::FILE* inputFileInMemory(std::string const& bytes)
{
    // A stream in memory of no size is refused; one of a byte that holds nothing reads as empty.
    std::FILE* const file = ::fmemopen(nullptr, bytes.empty() ? 1 : bytes.size(), "w+b");
    if (!file)
        return nullptr;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fseek(file, 0, SEEK_SET) != 0) {
        int const failure = errno;
        std::fclose(file);
        errno = failure;
        return nullptr;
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
