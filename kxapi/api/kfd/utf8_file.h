#pragma once

#include <cstdio>
#include <memory>

namespace kxapi::api {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file named by a UTF-8 path; null when the path is null or the file cannot be opened.
// The platform takes UTF-8 paths as they are.
FilePtr kxapi_fopen_utf8(char const* path, char const* mode);

} // namespace kxapi::api
