#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The folder of a safe save's target, where the files beside the target are made, found and
// removed, under the names SideName gives them for the target's stem: the partials of the new
// content, and the copies of the old content that the in-place road keeps.
class TargetFolder {
public:
    TargetFolder(std::string path, std::string stem);

    std::string const& path() const { return _path; }

    // A new partial, open for writing, its path in `partial`; -1 with errno set when none can be
    // made.
    int createPartial(mode_t mode, std::string& partial) const;
    // Removes the partials whose save's process is gone: the saves it killed left them.
    void removeStalePartials() const;

    // Gives the complete partial `partial` its name as a copy of the old content, never over
    // another file, and flushes the folder: 0 and the copy's path in `copy`, else the error number.
    int keepAsCopy(std::string const& partial, std::string& copy) const;
    // The copies of the old content that saves left, newest first: those of processes that are
    // gone (a kill cut their in-place write) and, with `ownToo`, this process's own. Once the
    // target holds a whole new content the old content they keep is past.
    std::vector<std::string> keptCopies(bool ownToo = true) const;

    // Flushes the folder's entries, as a rename changed them, to the disk: 0, else the error number.
    int sync() const;

private:
    std::string joined(std::string const& name) const;

    std::string _path;
    std::string _stem;
};
