#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

// A file system of a case's own, for the cases that need a real full or read-only disk: a tmpfs
// mounted over a folder of the case in a mount namespace that only the calling thread has (a child
// of the test program, runInChild, or the case's own thread, SmallDisk), with nothing propagated to
// the machine's, so that no other process sees it and it goes with the thread's process at the
// latest. Each function returns an empty text when it did its work, else why not. Only where the
// machine grants no mount namespace (whyNoneHere) does a case skip with it; where it grants one, a
// file system that could not be made fails the case.
namespace PrivateFileSystem {

// Why the machine grants the calling thread no mount namespace: it holds no CAP_SYS_ADMIN, as an
// ordinary user or a container without it; empty where it holds it, as root does on a machine of
// its own and in CI.
std::string whyNoneHere();

// Moves the calling thread into a mount namespace of its own, a copy of the one it was in, and
// mounts an empty file system of `bytes` over the folder `folder`, which exists.
std::string mount(QString const& folder, std::size_t bytes);
// Takes the file system mounted at `folder` away again.
void unmount(QString const& folder);
// Makes the file system mounted at `folder` read-only.
std::string makeReadOnly(QString const& folder);
// Writes a file in `folder` until the file system that holds it is full.
std::string fill(QString const& folder);

// The disk a case puts its folder on.
enum class Disk {
    // The disk the folder is on.
    Home,
    // A file system of the folder's own, full.
    Full,
    // A file system of the folder's own, read-only.
    ReadOnly,
};

// Makes the folder `folder` and puts it on `disk`; `fillIn` writes into it first, before the disk
// is full or read-only.
std::string place(QString const& folder, Disk disk, std::function<void()> const& fillIn);

} // namespace PrivateFileSystem
