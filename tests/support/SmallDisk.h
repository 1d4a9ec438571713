#pragma once

#include <string>

// A file system of a few kilobytes on a folder of the test's own, for the cases of a full disk
// that a file size limit cannot stand in for (the disk's own error number, a disk that is full
// before the write begins), for as long as the object lives. It is a private file system of the
// calling thread's (PrivateFileSystem): nothing outside the thread and the programs it starts sees
// it. Where none can be mounted, `whyNot` says why, for the case to skip with; where the machine
// grants a mount namespace (PrivateFileSystem::whyNoneHere), that fails the running case as well.
class SmallDisk {
public:
    // `folder` must exist, be empty and stay so until the disk goes.
    SmallDisk(std::string folder, long kilobytes);
    ~SmallDisk();
    SmallDisk(SmallDisk const&) = delete;
    SmallDisk& operator=(SmallDisk const&) = delete;

    bool mounted() const { return _why.empty(); }
    std::string const& whyNot() const { return _why; }

    // Takes the room left with a file of its own on the disk, so that the next write fails for
    // want of room. False when the disk is not mounted or the file cannot be written at all.
    bool fill() const;

private:
    std::string _folder;
    std::string _why;
};
