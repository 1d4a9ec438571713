/*
 * Decodes little-endian fields from a borrowed byte range, which must outlive the cursor and those
 * taken from it. Reads go through one bounds-checked step that tests the length before it moves,
 * so a refused read leaves the position unchanged.
 */
#include "KfdReaderImpl.h"

#include "Kfd.h"

#include <QtEndian>

KfdReader::Impl::Cursor::Cursor(char const* begin, char const* end)
    : position(begin)
    , end(end)
{
}

qint8 KfdReader::Impl::Cursor::int8()
{
    return static_cast<qint8>(*advance(1));
}

quint8 KfdReader::Impl::Cursor::uint8()
{
    return static_cast<quint8>(*advance(1));
}

quint16 KfdReader::Impl::Cursor::uint16()
{
    return qFromLittleEndian<quint16>(advance(2));
}

qint32 KfdReader::Impl::Cursor::int32()
{
    return qFromLittleEndian<qint32>(advance(4));
}

quint32 KfdReader::Impl::Cursor::uint32()
{
    return qFromLittleEndian<quint32>(advance(4));
}

qint32 KfdReader::Impl::Cursor::coordinate()
{
    qint32 const value = int32();
    if (value > KfdReader::farthestCoordinate || value < -KfdReader::farthestCoordinate)
        throw Kfd::ExceptionFileCorrupted();
    return value;
}

quint32 KfdReader::Impl::Cursor::extent()
{
    quint32 const value = uint32();
    if (value > quint32(KfdReader::largestExtent))
        throw Kfd::ExceptionFileCorrupted();
    return value;
}

QString KfdReader::Impl::Cursor::string()
{
    quint32 const length = uint32();
    char const* text = advance(length);
    // The whole stated length is consumed even when a zero byte ends the text sooner: of 6 bytes
    // holding a, b, zero, c, d, e the text is ab, and the next field starts after e.
    return QString::fromUtf8(text, static_cast<int>(qstrnlen(text, length)));
}

KfdReader::Impl::Cursor KfdReader::Impl::Cursor::take(quint32 length)
{
    char const* begin = advance(length);
    // The position has already moved past the taken bytes, so it marks their end.
    return Cursor(begin, position);
}

QByteArray KfdReader::Impl::Cursor::rest()
{
    char const* begin = position;
    position = end;
    return QByteArray(begin, static_cast<int>(end - begin));
}

void KfdReader::Impl::Cursor::skip(int length)
{
    advance(length);
}

void KfdReader::Impl::Cursor::requireRoomFor(qint64 count, qint64 entryBytes) const
{
    // The product is formed in 64 bits, so a 32-bit count cannot overflow it with the small entry
    // sizes used here. Three entries of 9 bytes need 27 bytes left.
    if (count < 0 || count * entryBytes > end - position)
        throw Kfd::ExceptionFileCorrupted();
}

char const* KfdReader::Impl::Cursor::advance(qint64 length)
{
    // Comparing with the bytes left avoids forming a pointer beyond the range.
    if (length < 0 || length > end - position)
        throw Kfd::ExceptionFileCorrupted();
    char const* begin = position;
    position += length;
    return begin;
}
