/*
 * Makes the leftovers only when resolve meets their placeholder, so a run that names none leaves
 * the home untouched. Each branch creates its folder, file or address below the home and returns a
 * null string on failure; a value without a placeholder comes back unchanged. The short path made
 * for the session manager stays in the object for later calls.
 */
#include "SessionLeftovers.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user that owns nothing of the test's.
constexpr uid_t anotherUser = 65534;

QString folderOfMode(QString const& path, mode_t mode)
{
    // mkpath also succeeds on a folder that exists. The mode is set by chmod because the umask
    // would take bits from 0777 at creation.
    if (!QDir().mkpath(path) || chmod(QFile::encodeName(path).constData(), mode) != 0)
        return QString();
    return path;
}

} // namespace

SessionLeftovers::SessionLeftovers(QString home)
    : _home(std::move(home))
{
}

QString SessionLeftovers::resolve(QString const& value)
{
    if (value == QLatin1String("<runtime-of-another-mode>"))
        return folderOfMode(_home + QStringLiteral("/runtime-0777"), 0777);
    if (value == QLatin1String("<runtime-of-another-user>")) {
        if (geteuid() != 0)
            return QStringLiteral("/");
        QString const folder = folderOfMode(_home + QStringLiteral("/runtime-of-another"), 0700);
        return !folder.isNull() && chown(QFile::encodeName(folder).constData(), anotherUser, anotherUser) == 0
                   ? folder
                   : QString();
    }
    if (value == QLatin1String("<runtime-that-is-a-file>")) {
        QFile file(_home + QStringLiteral("/runtime-file"));
        return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
    }
    if (value == QLatin1String("<session-manager-that-is-gone>")) {
        if (!_shortHome)
            _shortHome = std::make_unique<ShortFolderPath>(QFile::encodeName(_home).toStdString());
        if (_shortHome->path().empty())
            return QString();
        // As a desktop's session manager names itself, by an abstract socket and a socket file.
        QString const name = QStringLiteral("kavr-test-ice-%1").arg(getpid());
        // The process number keeps the names of test processes running side by side apart.
        return QStringLiteral("local/%1:@/%2,unix/%1:%3/%2")
            .arg(QSysInfo::machineHostName(), name, QString::fromStdString(_shortHome->path()));
    }
    return value;
}

QList<QPair<QString, QString>> apartFromTheCallersSession(QString const& home)
{
    return {{QStringLiteral("SESSION_MANAGER"), QString()},
            {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus")}};
}
