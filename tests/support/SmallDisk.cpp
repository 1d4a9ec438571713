#include "SmallDisk.h"

#include "PrivateFileSystem.h"

#include <QFile>

#include <utility>

SmallDisk::SmallDisk(std::string folder, long kilobytes)
    : _folder(std::move(folder))
{
    _why = PrivateFileSystem::mount(QFile::decodeName(_folder.c_str()), static_cast<std::size_t>(kilobytes) * 1024);
}

SmallDisk::~SmallDisk()
{
    if (mounted())
        PrivateFileSystem::unmount(QFile::decodeName(_folder.c_str()));
}

bool SmallDisk::fill() const
{
    return mounted() && PrivateFileSystem::fill(QFile::decodeName(_folder.c_str())).empty();
}
