#pragma once

#include "SocketFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

// Paths in a case's own folder that name no regular file: a named pipe, a socket nobody listens
// on, and a link to the null device, the one device a case names (through a link of its own, so
// that only the code under test could open it). Each answers whether it was made.

inline bool makeNamedPipe(QString const& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeSocket(QString const& path)
{
    return makeSocketFile(QFile::encodeName(path).toStdString());
}

inline bool makeLinkToTheNullDevice(QString const& path)
{
    return QFile::link(QStringLiteral("/dev/null"), path);
}

// Whether a process holds the named pipe at `path` open for reading now: a writer's open that may
// not wait succeeds exactly then. The open is closed at once, which ends a waiting reader's wait.
// Any other kind answers no: the null device takes every writer.
inline bool namedPipeHasAReader(QString const& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
        return false;
    int const fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Watches the named pipe at `path` while it lives, for a reader the case must not have: whenever
// one holds the pipe open, a writer comes and goes at once (namedPipeHasAReader), which ends a
// waiting reader's wait, so that a case whose code waits there fails instead of stopping.
class NamedPipeReaderWatch {
public:
    explicit NamedPipeReaderWatch(QString const& path)
        : _watch([this, path] {
            while (!_over) {
                if (namedPipeHasAReader(path))
                    _hadAReader = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~NamedPipeReaderWatch()
    {
        _over = true;
        _watch.join();
    }
    NamedPipeReaderWatch(NamedPipeReaderWatch const&) = delete;
    NamedPipeReaderWatch& operator=(NamedPipeReaderWatch const&) = delete;

    bool hadAReader() const { return _hadAReader; }

private:
    std::atomic<bool> _over{false};
    std::atomic<bool> _hadAReader{false};
    std::thread _watch;
};

// Everything below `folder`, each with what it is, sorted: a link by what it names, a regular
// file by a digest of its bytes, a folder, a named pipe, a socket or a device by its kind. Two
// listings are equal when nothing below the folder was added, removed, replaced or changed. Only
// regular files are read: a named pipe would hold the reader, and a link is not followed. The
// entries at the paths `leftOut` are not listed (a program copied there, whose digest would cost
// more than the run it stands beside).
inline QStringList entriesBelow(QString const& folder, QStringList const& leftOut = {})
{
    QStringList entries;
    QDirIterator found(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QString const path = found.next();
        if (leftOut.contains(path))
            continue;
        QFileInfo const entry(path);
        struct stat status {};
        QString kind = QStringLiteral("gone");
        if (entry.isSymLink()) {
            kind = QStringLiteral("link to ") + entry.symLinkTarget();
        } else if (::lstat(QFile::encodeName(path).constData(), &status) == 0) {
            if (S_ISREG(status.st_mode)) {
                QFile file(path);
                kind =
                    file.open(QIODevice::ReadOnly)
                        ? QStringLiteral("file ") +
                              QString::fromLatin1(
                                  QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex())
                        : QStringLiteral("unreadable file");
            } else if (S_ISDIR(status.st_mode)) {
                kind = QStringLiteral("folder");
            } else if (S_ISFIFO(status.st_mode)) {
                kind = QStringLiteral("named pipe");
            } else if (S_ISSOCK(status.st_mode)) {
                kind = QStringLiteral("socket");
            } else {
                kind = QStringLiteral("device");
            }
        }
        entries << path + QStringLiteral(": ") + kind;
    }
    entries.sort();
    return entries;
}
