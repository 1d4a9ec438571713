/*
 * Converts an older body by letting its reader enter a chain of adapters at the stage of its
 * version. Each stage passes the calls to the next newer one, and the last fills the builder,
 * which writes the version-9 bytes once reading has finished.
 */
#include "lgcykfd/LegacyKfd.h"

#include "lgcykfd/AdapterV3toV4.h"
#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacyReaders.h"

#include <QDataStream>

namespace LegacyKfd {

QByteArray convertToV9(QByteArray const& body, unsigned int version)
{
    if (version < 2 || version > 8)
        throw ExceptionUnknownVersion();
    QDataStream stream(body);
    stream.setByteOrder(QDataStream::LittleEndian);
    BuilderData builder;
    if (version == 8) {
        readV8(stream, builder);
        return builder.toV9();
    }
    // Declared from newest to oldest, since each stage takes the address of the one before it.
    // Destruction runs the other way, so no stage outlives its target.
    AdapterV7toV8 toV8(&builder);
    AdapterV6toV7 toV7(&toV8);
    AdapterV5toV6 toV6(&toV7);
    AdapterV4toV5 toV5(&toV6);
    AdapterV3toV4 toV4(&toV5);
    switch (version) {
    case 7:
        readV7(stream, toV8);
        break;
    case 6:
        readV6(stream, toV7);
        break;
    case 5:
        readV5(stream, toV6);
        break;
    case 4:
        readV4(stream, toV5);
        break;
    // Versions 2 and 3 arrive here; the check at the top has refused whatever lies outside 2 to 8.
    default:
        readV3(stream, toV4);
    }
    return builder.toV9();
}

} // namespace LegacyKfd
