#pragma once

#include <cstddef>
#include <string>

// The opening of every file a program reads as a whole (diagrams, system software, parameter
// tables, help documents, settings), on byte paths. Only what a read ends on is taken: a regular
// file, or the pipe a shell hands a command in a file's place (`check-kfd <(cat x.kfd)`, which
// names it /dev/fd/N, /proc/self/fd/N or /dev/stdin), read up to `pipeLimit` bytes. Anything else is
// refused with what it is before a read could wait or run on: a named pipe nobody writes would hold
// its reader for good, a device such as /dev/zero answers without end, a socket and a folder are no
// files. The open itself never waits: it does not wait for a writer of a named pipe. Plain C++ over
// POSIX, so that the device library and the uploader stub, which link no Qt library, share it.
class WholeInput {
public:
    enum class Kind { RegularFile, ShellPipe, Folder, NamedPipe, Socket, Device };

    struct Refusal {
        // What the path names; a regular file or a shell's pipe where the failure is of a call.
        Kind kind = Kind::RegularFile;
        // The error number of the call that failed, EFBIG for a shell's pipe past `pipeLimit`; 0 for
        // a path refused for its kind.
        int error = 0;
    };

    // The most a shell's pipe is read to: fifty times the text of the largest system software (an
    // image of 2 MiB, some 5 MiB as Intel hex), and far more than a diagram whose program fits the
    // controller's 2 MiB or a parameter table holds. A regular file is read whole.
    static constexpr std::size_t pipeLimit = std::size_t{256} << 20;

    // What `path` names, looked at without opening it; false, with the error number in `errno`,
    // where it names nothing.
    static bool look(char const* path, Kind& kind);

    // A descriptor of the file at `path` open for reading, close-on-exec, whose reads wait as those
    // of a file do; -1 with `refusal` otherwise. `kind` (when not null) is set to what was opened.
    static int open(char const* path, Refusal* refusal, Kind* kind = nullptr);

    // The whole content of the file at `path`: a regular file to its end, a shell's pipe to its end
    // or `pipeLimit`. False with `refusal` otherwise, and `bytes` then holds nothing.
    static bool read(char const* path, std::string& bytes, Refusal* refusal);

    // The rest of what the descriptor `fd` of `kind`, opened by `open`, holds, as `read` reads it;
    // `fd` stays open.
    static bool readOpen(int fd, Kind kind, std::string& bytes, Refusal* refusal);
};
