#include "PrivateFileSystem.h"

#include "CapabilitySets.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string failed(char const* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::string PrivateFileSystem::whyNoneHere()
{
    CapabilitySets sets;
    if (!sets.read())
        return failed("its capabilities could not be read");
    if (!sets.effective(CAP_SYS_ADMIN))
        return "the program holds no CAP_SYS_ADMIN, without which the system grants no mount namespace";
    return std::string();
}

std::string PrivateFileSystem::mount(QString const& folder, std::size_t bytes)
{
    // A namespace of each mount's own: a child of a thread that mounted before shares that
    // thread's namespace, where its mounts would stay behind.
    if (unshare(CLONE_NEWNS) != 0)
        return failed("no mount namespace of its own");
    // Mounts made below a shared mount would otherwise reach the machine's namespace too.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed("the mounts could not be made private");
    std::string const options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("kavr-test", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.c_str()) != 0)
        return failed("no file system could be mounted");
    return std::string();
}

void PrivateFileSystem::unmount(QString const& folder)
{
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

std::string PrivateFileSystem::makeReadOnly(QString const& folder)
{
    if (::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return failed("the file system could not be made read-only");
    return std::string();
}

std::string PrivateFileSystem::fill(QString const& folder)
{
    QByteArray const path = QFile::encodeName(folder + QStringLiteral("/filler"));
    int const file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return failed("no filler file");
    std::vector<char> const block(4096, 'f');
    std::string problem;
    for (;;) {
        // Whole blocks, then what is left byte by byte, until nothing more goes in.
        ssize_t const written = write(file, block.data(), block.size());
        if (written == static_cast<ssize_t>(block.size()))
            continue;
        if (written < 0 && errno != ENOSPC)
            problem = failed("the filler could not be written");
        break;
    }
    while (problem.empty() && write(file, block.data(), 1) == 1) {
    }
    close(file);
    return problem;
}

std::string PrivateFileSystem::place(QString const& folder, Disk disk, std::function<void()> const& fillIn)
{
    if (!QDir().mkpath(folder))
        return "the folder could not be made";
    // Small: a few pages more than the settings need, so that filling it up is quick.
    std::string problem = disk == Disk::Home ? std::string() : mount(folder, 256 * 1024);
    if (!problem.empty())
        return problem;
    fillIn();
    if (disk == Disk::Full)
        problem = fill(folder);
    if (disk == Disk::ReadOnly)
        problem = makeReadOnly(folder);
    return problem;
}
