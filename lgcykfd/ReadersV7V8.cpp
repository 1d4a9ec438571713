/*
 * Reads bodies of versions 7 and 8, which share pin counts, section order and blocks with header
 * values. Version 8 fills the collected diagram directly, while version 7 goes through its adapter
 * and sorts its constants into typed-in and named ones first.
 */
#include "lgcykfd/LegacyReaders.h"

#include "lgcykfd/AdapterV7toV8.h"
#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacySectionReader.h"
#include "lgcykfd/ReaderStageCalls.h"

namespace LegacyKfd {

void readV8(QDataStream& stream, BuilderData& builder)
{
    LegacySectionReader<BuilderData> reader(stream, builder, PinCountTable::forVersions7And8());
    reader.readSheetToWires(
        [&builder](quint16 flag, quint16 deviceType) { setFlaggedDeviceType(builder, flag, deviceType); },
        [&builder](quint16 element, int pin, qint32 databaseId, quint16 value) {
            // The builder takes the id as stored, with no split by its value.
            builder.setPinConstant(element, pin, databaseId, value);
        });
    // Has to come after the sheet, since the blocks start where the wires end.
    reader.readBlocks<true>();
}

void readV7(QDataStream& stream, AdapterV7toV8& adapter)
{
    LegacySectionReader<AdapterV7toV8> reader(stream, adapter, PinCountTable::forVersions7And8());
    readSheetOfVersions5To7(reader, adapter);
    reader.readBlocks<true>();
}

} // namespace LegacyKfd
