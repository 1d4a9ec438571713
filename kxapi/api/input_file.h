#pragma once

#include <cstdio>
#include <memory>

namespace kxapi::api {

struct InputFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// Opens the regular file at a UTF-8 path for reading, in binary mode; the platform takes the path
// as it is. Null for a null path and for anything that is no regular file: a folder, a named pipe
// (whose open would wait for a writer for ever), a device (which answers without end, or with
// nothing) or a socket.
InputFile open_input_file(char const* path);

} // namespace kxapi::api
