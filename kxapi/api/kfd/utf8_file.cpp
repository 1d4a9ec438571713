#include "kxapi/api/kfd/utf8_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxapi::api {

FilePtr kxapi_fopen_utf8(char const* path, char const* mode)
{
    if (!path || !mode)
        return nullptr;
    // Opened without waiting, so that a pipe with no writer does not hold the caller; anything but a
    // regular file is then refused before a byte is read.
    int const fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    int const flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* const file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return FilePtr(file);
}

} // namespace kxapi::api
