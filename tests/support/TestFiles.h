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

// The bytes of the file at `path`, or "(unreadable)" where it cannot be read (no file there, say),
// which tells a file that is gone from one that was emptied.
inline QByteArray readTestFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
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
