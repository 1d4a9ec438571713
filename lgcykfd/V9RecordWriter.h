#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace LegacyKfd {

// The record ids of a version-9 body.
enum class V9RecordId : qint32 {
    End = 0,
    KeptBlock = 1,
    Header = 2,
    SheetSize = 3,
    Element = 4,
    Constant = 5,
    InputAddress = 6,
    OutputAddress = 7,
    HorWire = 8,
    VerWire = 9,
    Junction = 10,
    Comment = 11,
};

// Writes a version-9 body record by record: each payload is gathered in a little-endian stream of
// its own and framed by its record id and its length.
class V9RecordWriter {
public:
    V9RecordWriter();

    // The payload stream of the record being built.
    QDataStream& payload() { return _payload; }
    // A string field: the UTF-8 text up to its first zero character, zero-terminated, after its
    // length counting that zero. An empty or null text is the length 1 and one zero byte.
    void writeString(QString const& text);
    // Frames the gathered payload as one record and starts a new payload.
    void endRecord(V9RecordId id);
    // The end of the body (record id 0 and a further 32-bit zero) and the finished body.
    QByteArray finish();

private:
    QByteArray _body;
    QDataStream _stream;
    QByteArray _payloadBytes;
    QDataStream _payload;
};

} // namespace LegacyKfd
