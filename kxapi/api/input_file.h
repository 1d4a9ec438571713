#pragma once

#include <cstdio>
#include <memory>

namespace kxapi::api {

struct InputFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// Opens the input file at a UTF-8 path for reading, in binary mode, as WholeInput takes it; the
// platform takes the path as it is. A shell's pipe is read into memory first, up to the bound of a
// pipe. Null, with errno, for a null path and for anything that is no input file: a folder
// (EISDIR), a named pipe (whose open would wait for a writer for ever), a device (which answers
// without end, or with nothing) or a socket (EINVAL), a shell's pipe past the bound (EFBIG).
InputFile open_input_file(char const* path);

} // namespace kxapi::api
