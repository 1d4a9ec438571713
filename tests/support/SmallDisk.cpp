/*
 * Mounts a small disk for the object's life; the mount's error text, empty on success, tells the
 * destructor and `fill` whether there is one.
 */
#include "SmallDisk.h"

#include "PrivateFileSystem.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

SmallDisk::SmallDisk(std::string folder, long kilobytes)
    : _folder(std::move(folder))
{
    // The size goes on in bytes: 64 kilobytes are passed as 65536.
    _why = PrivateFileSystem::mount(QFile::decodeName(_folder.c_str()), static_cast<std::size_t>(kilobytes) * 1024);
    if (_why.empty())
        return;
    std::string const noneHere = PrivateFileSystem::whyNoneHere();
    if (noneHere.empty())
        ADD_FAILURE() << "no disk of its own on " << _folder << ", though the machine grants one: " << _why;
    else
        _why += " (" + noneHere + ")";
}

SmallDisk::~SmallDisk()
{
    if (mounted())
        PrivateFileSystem::unmount(QFile::decodeName(_folder.c_str()));
}

bool SmallDisk::fill() const
{
    // An empty text from the helper means success, hence true.
    return mounted() && PrivateFileSystem::fill(QFile::decodeName(_folder.c_str())).empty();
}
