/*
 * Creates a uniquely named file, writes the bytes and closes it in the constructor; only the name
 * is kept, for the destructor to remove.
 */
#include "TempFile.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace kxapi::test {

TempFile::TempFile(std::vector<std::uint8_t> const& bytes, std::string const& suffix)
{
    char const* const folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kxapi-test-XXXXXX" + suffix;
    // mkstemps fills in the X's in place, so pattern afterwards holds the real name.
    int const fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    name = pattern;
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            // The destructor does not run when the constructor throws, so cleanup happens here.
            close(fd);
            std::remove(name.c_str());
            throw std::runtime_error("cannot write a temporary file");
        }
        written += static_cast<std::size_t>(n);
    }
    close(fd);
}

TempFile::~TempFile()
{
    std::remove(name.c_str());
}

} // namespace kxapi::test
