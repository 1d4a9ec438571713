/*
 * Sorts a path by its stat mode, opens it only if that kind is taken, and reads it in blocks.
 * `read` chains `open` and `readOpen`; `open` calls `look` first, then classifies again from the
 * opened descriptor, since the path may name something else by then. Both checks go through
 * `wholeInputKindAt`, so they follow one rule. In a refusal, error 0 means the kind was not taken,
 * and any other value means a call failed or a limit was hit.
 */
#include "WholeInput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WholeInput::Kind wholeInputKindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return WholeInput::Kind::RegularFile;
    if (S_ISDIR(mode))
        return WholeInput::Kind::Folder;
    if (S_ISFIFO(mode))
        return WholeInput::Kind::NamedPipe;
    if (S_ISSOCK(mode))
        return WholeInput::Kind::Socket;
    // Character and block devices end here, as does any mode not matched above.
    return WholeInput::Kind::Device;
}

// The descriptor of this process that `path` names (/dev/fd/N, /proc/self/fd/N, /dev/stdin), else -1.
int wholeInputOwnDescriptor(char const* path)
{
    if (std::strcmp(path, "/dev/stdin") == 0)
        return STDIN_FILENO;
    for (char const* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        std::size_t const length = std::strlen(prefix);
        if (std::strncmp(path, prefix, length) != 0)
            continue;
        char const* digits = path + length;
        // Nine digits at most keep the value within an int, and a leading sign or space, which
        // strtol would accept, gives -1.
        if (*digits < '0' || *digits > '9' || std::strlen(digits) > 9)
            return -1;
        char* end = nullptr;
        long const fd = std::strtol(digits, &end, 10);
        // `/dev/fd/12` gives 12; in `/dev/fd/12x` strtol stops at the `x`, so the result is -1.
        return *end == '\0' ? static_cast<int>(fd) : -1;
    }
    return -1;
}

bool wholeInputSameFile(struct stat const& a, struct stat const& b)
{
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What `path`, whose file is `status`, is as an input: a named pipe is a shell's pipe where the path
// names a descriptor this process holds open on that pipe.
WholeInput::Kind wholeInputKindAt(char const* path, struct stat const& status)
{
    WholeInput::Kind const kind = wholeInputKindOf(status.st_mode);
    if (kind != WholeInput::Kind::NamedPipe)
        return kind;
    int const own = wholeInputOwnDescriptor(path);
    struct stat held {};
    if (own >= 0 && ::fstat(own, &held) == 0 && wholeInputSameFile(held, status))
        return WholeInput::Kind::ShellPipe;
    return kind;
}

bool wholeInputIsTaken(WholeInput::Kind kind)
{
    return kind == WholeInput::Kind::RegularFile || kind == WholeInput::Kind::ShellPipe;
}

int wholeInputRefuse(WholeInput::Refusal* refusal, WholeInput::Kind kind, int error)
{
    if (refusal)
        *refusal = WholeInput::Refusal{kind, error};
    return -1;
}

} // namespace

bool WholeInput::look(char const* path, Kind& kind)
{
    struct stat status {};
    if (!path || !*path) {
        errno = ENOENT;
        return false;
    }
    if (::stat(path, &status) != 0)
        return false;
    kind = wholeInputKindAt(path, status);
    return true;
}

int WholeInput::open(char const* path, Refusal* refusal, Kind* kind)
{
    // What the path names is looked at first, so that a device is not even opened (an open may set
    // one going); the open may not wait, should a named pipe have taken the file's place since.
    if (Kind looked = Kind::RegularFile; !look(path, looked))
        return wholeInputRefuse(refusal, Kind::RegularFile, errno);
    else if (!wholeInputIsTaken(looked))
        return wholeInputRefuse(refusal, looked, 0);
    int const fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return wholeInputRefuse(refusal, Kind::RegularFile, errno);
    struct stat opened {};
    int failure = 0;
    Kind found = Kind::RegularFile;
    if (::fstat(fd, &opened) != 0) {
        failure = errno;
    } else {
        found = wholeInputKindAt(path, opened);
        // F_SETFL replaces the status flags, so they are read first and only O_NONBLOCK is
        // dropped. Left set, it would make a read of a pipe that is empty for the moment fail with
        // EAGAIN, which `readOpen` takes as a failure.
        int const flags = wholeInputIsTaken(found) ? ::fcntl(fd, F_GETFL) : 0;
        if (wholeInputIsTaken(found) && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
            failure = errno;
    }
    if (failure != 0 || !wholeInputIsTaken(found)) {
        ::close(fd);
        // `failure` was saved before the close, which may change errno.
        return wholeInputRefuse(refusal, failure != 0 ? Kind::RegularFile : found, failure);
    }
    if (kind)
        *kind = found;
    return fd;
}

bool WholeInput::read(char const* path, std::string& bytes, Refusal* refusal)
{
    // Cleared before the open, so that a refused path leaves no earlier content behind.
    bytes.clear();
    Kind kind = Kind::RegularFile;
    int const fd = open(path, refusal, &kind);
    if (fd < 0)
        return false;
    bool const done = readOpen(fd, kind, bytes, refusal);
    ::close(fd);
    return done;
}

bool WholeInput::readOpen(int fd, Kind kind, std::string& bytes, Refusal* refusal)
{
    bytes.clear();
    int failure = 0;
    try {
        char block[65536];
        for (;;) {
            ssize_t const n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failure = errno;
            if (n <= 0)
                break;
            bytes.append(block, static_cast<std::size_t>(n));
            // Checked after the append, so 268435456 bytes pass and one more fails.
            if (kind == Kind::ShellPipe && bytes.size() > pipeLimit) {
                failure = EFBIG;
                break;
            }
        }
    } catch (std::bad_alloc const&) {
        // Caught here so that `read` still reaches its close of the descriptor.
        failure = ENOMEM;
    }
    if (failure == 0)
        return true;
    bytes.clear();
    // `clear` alone may keep the capacity, up to the whole pipe limit or more.
    bytes.shrink_to_fit();
    wholeInputRefuse(refusal, kind, failure);
    return false;
}
