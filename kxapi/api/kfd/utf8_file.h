#pragma once

#include <cstdio>
#include <memory>

namespace kxapi::api {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens for reading a regular file named by a UTF-8 path; `mode` is a reading mode ("r" or "rb").
// Null when the path is null, the file cannot be opened or the path names no regular file (a pipe,
// a socket, a device or a folder), which is refused without waiting. The platform takes UTF-8 paths
// as they are.
FilePtr kxapi_fopen_utf8(char const* path, char const* mode);

} // namespace kxapi::api
