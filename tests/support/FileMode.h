#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of the file at `path` (following a link), 0 when there is none.
inline mode_t fileModeOf(QString const& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Gives the file at `path` the permission bits `mode`, whatever the umask; false when it cannot.
inline bool setFileMode(QString const& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
