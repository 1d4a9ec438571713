/*
 * Frames each gathered payload as id, length and bytes in the body. Fields go in through payload()
 * or writeString, endRecord closes each record, and finish comes last.
 */
#include "lgcykfd/V9RecordWriter.h"

namespace LegacyKfd {

V9RecordWriter::V9RecordWriter()
    : _stream(&_body, QIODevice::WriteOnly)
    , _payload(&_payloadBytes, QIODevice::WriteOnly)
{
    _stream.setByteOrder(QDataStream::LittleEndian);
    _payload.setByteOrder(QDataStream::LittleEndian);
}

void V9RecordWriter::writeString(QString const& text)
{
    QByteArray utf8 = text.toUtf8();
    int const zero = utf8.indexOf('\0');
    if (zero >= 0)
        utf8.truncate(zero);
    _payload << static_cast<quint32>(utf8.size() + 1);
    // QByteArray keeps a zero after its data, so "ab" goes out as length 3 and three bytes.
    _payload.writeRawData(utf8.constData(), utf8.size() + 1);
}

void V9RecordWriter::endRecord(V9RecordId id)
{
    _stream << static_cast<qint32>(id) << static_cast<quint32>(_payloadBytes.size());
    _stream.writeRawData(_payloadBytes.constData(), _payloadBytes.size());
    // The stream outlives the record, so its position must return to 0 for the next payload.
    _payload.device()->seek(0);
    _payloadBytes.clear();
}

QByteArray V9RecordWriter::finish()
{
    _stream << static_cast<qint32>(V9RecordId::End) << qint32(0);
    return _body;
}

} // namespace LegacyKfd
