#include "kxapi/api/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxapi::api {

InputFile open_input_file(char const* path)
{
    if (!path) {
        errno = ENOENT;
        return nullptr;
    }
    // Opened without waiting, so that a named pipe is refused rather than waited on.
    int const fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    int failure = 0;
    if (::fstat(fd, &status) != 0)
        failure = errno;
    else if (!S_ISREG(status.st_mode))
        failure = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (int const flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        failure = errno;
    std::FILE* const file = failure == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        if (failure == 0)
            failure = errno;
        ::close(fd);
        errno = failure;
    }
    return InputFile(file);
}

} // namespace kxapi::api
