#pragma once

#include "FileSizeLimit.h"
#include "ScopedPermissions.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The faults a case puts on files while it runs, each taken back when the object goes (or, for
// the size limit, when `limit` is reset): permissions, the process's file size limit, a full disk.
struct FileFaults {
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<SmallDisk> disk;

    void keepPermissions(QString const& path, QFile::Permissions given)
    {
        permissions.push_back(std::make_unique<ScopedPermissions>(path, given));
    }

    void limitFileSize(rlim_t bytes) { limit = std::make_unique<FileSizeLimit>(bytes); }

    // A disk of 64 KiB on the new folder "disk" in `folder`; its path, or empty where none could be
    // made, and then `whyNoDisk` says why (SmallDisk). A folder that cannot be made fails the case.
    QString smallDisk(QString const& folder)
    {
        QString const path = folder + QStringLiteral("/disk");
        if (!QDir().mkdir(path)) {
            ADD_FAILURE() << "no folder " << path.toStdString() << " for the disk";
            return QString();
        }
        disk = std::make_unique<SmallDisk>(QFile::encodeName(path).toStdString(), 64);
        return disk->mounted() ? path : QString();
    }
    std::string whyNoDisk() const { return disk ? disk->whyNot() : std::string("no folder for the disk"); }
};
