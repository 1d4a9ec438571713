#pragma once

#include <QFile>
#include <QString>

#include <utility>

// Gives a file or folder the permissions of a case for as long as it lives, and its own back
// afterwards, so that the test's home can be removed whatever the case did.
class ScopedPermissions {
public:
    ScopedPermissions(QString path, QFile::Permissions permissions)
        : _path(std::move(path))
        , _saved(QFile::permissions(_path))
    {
        QFile::setPermissions(_path, permissions);
    }
    ~ScopedPermissions() { QFile::setPermissions(_path, _saved); }
    ScopedPermissions(ScopedPermissions const&) = delete;
    ScopedPermissions& operator=(ScopedPermissions const&) = delete;

    static constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser;
    static constexpr QFile::Permissions readOnlyFolder =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
    static constexpr QFile::Permissions none = QFile::Permissions();

private:
    QString _path;
    QFile::Permissions _saved;
};
