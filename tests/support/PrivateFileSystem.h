#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

// A file system of a case's own, for the cases that need a real full or read-only disk: in a child
// of the test program (runInChild), a tmpfs mounted over a folder of the case in a mount namespace
// that only the child has, with nothing propagated to the machine's, so that no other process
// sees it and it goes with the child. Each function returns an empty text when it did its work,
// else why not (where the machine grants no mount namespace, a case skips with it).
namespace PrivateFileSystem {

// Mounts an empty file system of `bytes` over the folder `folder`, which exists.
std::string mount(QString const& folder, std::size_t bytes);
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
