#pragma once

#include <cstddef>
#include <string>

// Whole contents of files on byte paths, the small steps of a safe save: each answers 0 when done,
// else the error number of the call that failed.
class WholeFile {
public:
    // Writes the bytes to the open file `fd` from where it stands and flushes them to the disk; a
    // file system that cannot flush a file of its kind counts as done.
    static int write(int fd, char const* bytes, std::size_t size);
    // Writes the bytes to `fd` as `write` does, then closes it, also after a failure.
    static int writeAndClose(int fd, char const* bytes, std::size_t size);
    // The whole content of the file at `path`, read as WholeInput reads an input file.
    static int read(std::string const& path, std::string& bytes);
    // Makes the file at `path` hold the bytes in place, as `open` with O_TRUNC and `mode` for a new
    // file, and reads them back: a file that does not hold them then fails with EIO.
    static int overwrite(std::string const& path, char const* bytes, std::size_t size, unsigned mode);
};
