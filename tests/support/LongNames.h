#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file name of `bytes` bytes ending in `suffix` (four bytes, ".kfd" say): Cyrillic letters of two
// bytes each, with one Latin letter where the count left is odd, or Latin letters only. The names
// up to the system's limit of 255 bytes, in both scripts, for the cases of long names.
inline QString longNameOfBytes(int bytes, bool cyrillic, char const* suffix)
{
    QByteArray name = cyrillic && bytes % 2 != 0 ? QByteArray("n") : QByteArray();
    while (name.size() < bytes - 4)
        name += cyrillic ? QByteArray("\xd1\x8f") : QByteArray("n");
    return QString::fromUtf8(name + suffix);
}

// A path of 4095 bytes, the system's limit, in `folder` (shorter than 3839 bytes): names of 255
// Latin letters, the last two of what is left, the file's ending in `suffix`.
inline QString longestPathIn(QString const& folder, char const* suffix)
{
    QString path = folder;
    auto const left = [&path] { return 4095 - QFile::encodeName(path).size(); };
    while (left() > 2 * 256)
        path += QLatin1Char('/') + QString(255, QLatin1Char('n'));
    path += QLatin1Char('/') + QString((left() - 2) / 2, QLatin1Char('n'));
    return path + QLatin1Char('/') + longNameOfBytes(left() - 1, false, suffix);
}
