#pragma once

// Where the session has no runtime folder (XDG_RUNTIME_DIR unset: a build job, a shell over ssh),
// Qt falls back to a folder of its own and says so with a warning on the error stream each time it
// looks the folder up, among others while the application starts. A command's error stream is to
// hold its own messages only, so that notice is dropped; every other message passes on to the
// handler that was installed before.
void dropRuntimeFolderNotice();
