#pragma once

#include <QByteArray>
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
