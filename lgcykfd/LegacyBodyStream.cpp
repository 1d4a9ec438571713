/*
 * Turns the status that QDataStream keeps silently into exceptions. Numbers go through one
 * template that extracts a value and then checks the status, while texts and skips compare byte
 * counts. The stream is held by reference, so its owner sees the position move.
 */
#include "lgcykfd/LegacyBodyStream.h"

#include "lgcykfd/LegacyKfdException.h"

#include <QIODevice>

namespace LegacyKfd {

LegacyBodyStream::LegacyBodyStream(QDataStream& stream)
    : _stream(stream)
{
    _stream.setByteOrder(QDataStream::LittleEndian);
}

quint8 LegacyBodyStream::readUInt8()
{
    return read<quint8>();
}

quint16 LegacyBodyStream::readUInt16()
{
    return read<quint16>();
}

qint32 LegacyBodyStream::readInt32()
{
    return read<qint32>();
}

qint64 LegacyBodyStream::readInt64()
{
    return read<qint64>();
}

double LegacyBodyStream::readDouble()
{
    return read<double>();
}

QString LegacyBodyStream::readString()
{
    quint32 const length = read<quint32>();
    if (length == 0)
        return QString();
    // A length beyond the rest of the body is a cut body, found before anything is allocated.
    if (!_stream.device() || length > static_cast<quint64>(_stream.device()->bytesAvailable()))
        throw ExceptionTruncatedBody();
    // The buffer starts zeroed and is then filled in full, or the read throws.
    QByteArray bytes(static_cast<int>(length), '\0');
    if (_stream.readRawData(bytes.data(), bytes.size()) != bytes.size())
        throw ExceptionTruncatedBody();
    // The length 4 with the bytes 41 42 00 00 gives "AB", yet all four bytes are consumed, so the
    // next field is read in step.
    int const zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}

void LegacyBodyStream::skip(int bytes)
{
    if (_stream.skipRawData(bytes) != bytes)
        throw ExceptionTruncatedBody();
    check();
}

template <typename T>
T LegacyBodyStream::read()
{
    T value{};
    _stream >> value;
    check();
    return value;
}

void LegacyBodyStream::check()
{
    // A stream without a device has nothing to read and is reported like a body that has ended.
    if (!_stream.device() || _stream.status() != QDataStream::Ok)
        throw ExceptionTruncatedBody();
}

} // namespace LegacyKfd
