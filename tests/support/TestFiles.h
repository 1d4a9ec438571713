#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

// Everything under `folder`, each file with its bytes, sorted: two listings are equal when nothing
// under the folder was added, removed or changed, a file left beside another included.
inline QStringList folderContents(QString const& folder)
{
    QStringList entries;
    QDirIterator found(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QString const path = found.next();
        QFile file(path);
        QFileInfo const info(path);
        // A named pipe or a device is not read: the read would wait for a writer or run on.
        QByteArray const content = info.isDir()                     ? QByteArray("folder")
                                   : !info.isFile()                 ? QByteArray("no regular file")
                                   : file.open(QIODevice::ReadOnly) ? file.readAll().toHex()
                                                                    : QByteArray("unreadable");
        entries << path + QLatin1Char('=') + QString::fromLatin1(content);
    }
    entries.sort();
    return entries;
}

// The bytes of the file at the path of bytes `path`, taken as given (Qt would change a name that
// is not UTF-8 text), or "(unreadable)" where it cannot be read (no file there, say), which tells a
// file that is gone from one that was emptied.
inline QByteArray readTestFile(QByteArray const& path)
{
    int const fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("(unreadable)");
    QByteArray content;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<int>(got));
    ::close(fd);
    return got < 0 ? QByteArray("(unreadable)") : content;
}

inline QByteArray readTestFile(QString const& path)
{
    return readTestFile(QFile::encodeName(path));
}

// Writes `bytes` as the file at the path of bytes `path`, taken as given, made with `mode` where
// it is new; whether it was written whole.
inline bool writeTestFile(QByteArray const& path, QByteArray const& bytes, mode_t mode = 0644)
{
    int const fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    bool const written = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Writes `bytes` as the file at `path` and answers the path; a failure fails the case.
inline QString writeTestFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

// A small picture in one colour as the bytes of a PNG file: a picture a case finds in place.
inline QByteArray pictureBytes(QColor const& colour)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return bytes;
}
