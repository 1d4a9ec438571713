#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A read-write stream on a file of the caller's temporary folder (TMPDIR, which the test mains
// point into the program's own home), in place of std::tmpfile, which makes its file in /tmp
// whatever TMPDIR says. The file's name is removed as soon as it is open, so nothing is left
// behind even by a program that is killed; the file goes with the stream's close. Null when no
// file can be made.
inline std::FILE* openTemporaryStream()
{
    std::error_code error;
    std::filesystem::path const folder = std::filesystem::temp_directory_path(error);
    if (error)
        return nullptr;
    std::string name = (folder / "kavr-stream-XXXXXX").string();
    int const fd = mkstemp(name.data());
    if (fd < 0)
        return nullptr;
    unlink(name.c_str());
    std::FILE* const stream = fdopen(fd, "w+");
    if (!stream)
        close(fd);
    return stream;
}
