#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The one safe save of a file written whole, on byte paths, for every program of the system and
// for the device library's uploaders; plain C++ over POSIX, so that the library, which links no Qt
// library, shares it. The new content goes into a file beside the target (SideName), created
// exclusively with the target's final mode, written, flushed to the disk and renamed over the
// target; the folder is then synced. A link is followed, so that the file it names is replaced and
// the link stays. Where the rename is refused (a target mounted over, or owned by another user in
// a sticky folder) the content is written into the target itself (InPlaceWrite). On any failure
// the file beside the target is removed and the target is as it was; each save first removes what
// the saves of the same target by processes that are gone left beside it.
class SafeSave {
public:
    // The step that failed.
    enum class Step {
        // The target refused (a folder, a named pipe, a socket or a device, a file that may not be
        // written), or no file could be made beside it.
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
};
