#include "lgcykfd/LegacyKfd.h"

#include "lgcykfd/V10RecordConverters.h"
#include "lgcykfd/model/Diagram.h"

#include <QDataStream>

namespace LegacyKfd {

namespace {

// The version-9 body of the diagram once the transfer elements that are plain wiring are gone.
QByteArray withoutPassThroughElements(QByteArray const& body)
{
    Diagram diagram;
    diagram.load(body);
    diagram.removePassThroughElements();
    return diagram.toByteArray();
}

} // namespace

QByteArray toV10(QByteArray const& body)
{
    QByteArray const intermediate = withoutPassThroughElements(body);
    QDataStream in(intermediate);
    in.setByteOrder(QDataStream::LittleEndian);
    QByteArray result;
    QDataStream out(&result, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (;;) {
        qint32 id = 0;
        quint32 length = 0;
        in >> id;
        if (in.status() != QDataStream::Ok)
            throw ExceptionTruncatedBody();
        if (id == 0)
            break;
        in >> length;
        // A record cut short must not pass for a shorter diagram.
        if (in.status() != QDataStream::Ok || length > quint32(intermediate.size()))
            throw ExceptionTruncatedBody();
        QByteArray payload(int(length), '\0');
        if (in.readRawData(payload.data(), int(length)) != int(length))
            throw ExceptionTruncatedBody();
        if (RecordConverter const convert = v10RecordConverter(id))
            convert(payload);
        // An empty kept block carries nothing.
        if (payload.isEmpty())
            continue;
        out << id;
        out.writeBytes(payload.constData(), uint(payload.size()));
    }
    out << qint32(0) << qint32(0);
    return result;
}

} // namespace LegacyKfd
