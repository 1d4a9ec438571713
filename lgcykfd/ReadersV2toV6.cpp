/*
 * Reads bodies of versions 2 to 6 by giving the shared section reader what is particular to each:
 * the pin-count table, the handling of settings and constants, and whatever follows the wires. The
 * calls land on the adapter of the body's version, the entry to the chain of newer stages. Version
 * 6 goes on with blocks, version 5 with a single number, and the older ones stop at the end marker
 * of the wires.
 */
#include "lgcykfd/LegacyReaders.h"

#include "lgcykfd/AdapterV3toV4.h"
#include "lgcykfd/AdapterV4toV5.h"
#include "lgcykfd/AdapterV5toV6.h"
#include "lgcykfd/AdapterV6toV7.h"
#include "lgcykfd/LegacySectionReader.h"
#include "lgcykfd/ReaderStageCalls.h"

namespace LegacyKfd {

void readV6(QDataStream& stream, AdapterV6toV7& adapter)
{
    LegacySectionReader<AdapterV6toV7> reader(stream, adapter, PinCountTable::forVersions5And6());
    readSheetOfVersions5To7(reader, adapter);
    // Version 6 knows comment blocks only; header-value blocks came with version 7.
    reader.readBlocks<false>();
}

void readV5(QDataStream& stream, AdapterV5toV6& adapter)
{
    LegacySectionReader<AdapterV5toV6> reader(stream, adapter, PinCountTable::forVersions5And6());
    readSheetOfVersions5To7(reader, adapter);
    // Anything but 0 here is noted as unknown data, and reading stops without trying to interpret
    // what follows.
    if (reader.stream().readInt32() != 0)
        adapter.markUnknownData();
}

void readV4(QDataStream& stream, AdapterV4toV5& adapter)
{
    LegacySectionReader<AdapterV4toV5> reader(stream, adapter, PinCountTable::forVersion4());
    reader.readSheetToWires(
        [&adapter](quint16 flag, quint16 deviceType) { setFlaggedDeviceType(adapter, flag, deviceType); },
        [&adapter](quint16 element, int pin, qint32 databaseId, quint16 value) {
            // Typed-in values arrive as coded ids here, so the direct test for -4 to -1 used from
            // version 5 on would not recognise 0x7FFFFFFF as typed in.
            setCodedConstant(adapter, element, pin, databaseId, value);
        });
}

void readV3(QDataStream& stream, AdapterV3toV4& adapter)
{
    LegacySectionReader<AdapterV3toV4> reader(stream, adapter, PinCountTable::forVersions2And3());
    // The settings record of these versions does not name the device type.
    reader.readSheetToWires([](quint16, quint16) {},
        [&adapter](quint16 element, int pin, qint32 databaseId, quint16 value) {
            // Passes the stored id on undecoded; this stage has a call of its own for that.
            adapter.setPinConstant(element, pin, databaseId, value);
        });
}

} // namespace LegacyKfd
