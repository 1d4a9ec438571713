#pragma once

#include <QDataStream>
#include <QString>

namespace LegacyKfd {

// Checked reading of a legacy body: every read that runs past the end of the body throws
// `ExceptionTruncatedBody` at once, since past the end every field would read as zero and no
// section would ever reach its end marker.
class LegacyBodyStream {
public:
    // Sets the stream's byte order to little endian.
    explicit LegacyBodyStream(QDataStream& stream);

    quint8 readUInt8();
    qint8 readInt8() { return static_cast<qint8>(readUInt8()); }
    quint16 readUInt16();
    qint32 readInt32();
    qint64 readInt64();
    double readDouble();
    // A 32-bit length counting the terminating zero, then that many bytes; the text is taken up to
    // the first zero byte as UTF-8. The length 0 gives a null text.
    QString readString();
    void skip(int bytes);

private:
    template <typename T>
    T read();
    void check();

    QDataStream& _stream;
};

} // namespace LegacyKfd
