#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The one safe save of a file written whole, on byte paths, for every program of the system and
// for the device library's uploaders; plain C++ over POSIX, so that the library, which links no Qt
// library, shares it. It writes only over a regular file or a new name: a named pipe, a socket or
// a device in the target's place is refused and left as it is. The new content goes into a file
// beside the target (SideName), created exclusively with the target's final mode, written,
// flushed to the disk and renamed over the target; the folder is then flushed. A link is
// followed, so that the file it names is replaced and the link stays. On any failure of this road
// the file beside the target is removed and the target is as it was; each save first removes what
// the saves of the same target by processes that are gone left beside it. Where the rename is
// refused (a target mounted over, or owned by another user in a sticky folder) the content is
// written into the target itself (InPlaceWrite), with a copy of the old content beside it under a
// name that keptCopyOf finds: a failure that cannot put the old content back, and a kill on that
// road, leave the copy, which the next save that succeeds removes.
class SafeSave {
public:
    // The step that failed.
    enum class Step {
        // The target refused (a folder; a named pipe, a socket or a device, with EINVAL; a file that
        // may not be written), or no file could be made beside it.
        Open,
        // The new content did not reach the disk whole.
        Write,
        // The new file could not take the target's place.
        Replace,
    };

    struct Failure {
        Step step = Step::Open;
        // The error number of the call that failed.
        int error = 0;
    };

    // Replaces the file at `path` by the `size` bytes at `bytes`. A new file gets `newFileMode`
    // under the umask; an existing one keeps its permission bits. False, with the failure, when
    // the target was not replaced.
    static bool replace(std::string const& path, char const* bytes, std::size_t size, mode_t newFileMode,
                        Failure* failure);

    // The copy of the old content of the file at `path` (through its links) that an in-place
    // write left beside it, the newest where there are more: a save killed on that road, or one
    // that could not put the old content back. Empty when there is none.
    static std::string keptCopyOf(std::string const& path);

    // Sets `*failure` to the step and the error number and answers false: how each road of a
    // save ends when it fails.
    static bool failed(Failure* failure, Step step, int error);
};
