#pragma once

// Qt's notice that the session has no runtime folder. Where XDG_RUNTIME_DIR is unset (a build job,
// a shell over ssh, a container), Qt falls back to a folder of its own and says so with a warning
// on the error stream each time it looks the folder up, among others while the application starts.
// The error stream is to hold the program's own messages only, so the notice is dropped.
class RuntimeFolderNotice {
public:
    // From now on the notice is dropped; every other message passes on to the handler that was
    // installed before (Qt's own where none was).
    static void drop();
};
