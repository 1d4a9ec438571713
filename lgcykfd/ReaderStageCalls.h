#pragma once

#include "lgcykfd/BuilderData.h"

namespace LegacyKfd {

// Calls of the body readers that several versions make alike.

// A constant pin record of versions 5 to 7, whose database ids are stored as they are meant: -1 to
// -4 mark a typed-in value, anything else names a constant.
template <class Stage>
void setTypedOrNamedConstant(Stage& stage, unsigned short element, int pin, qint32 databaseId, unsigned short value)
{
    if (databaseId >= -4 && databaseId <= -1)
        stage.setPinConstantKind(element, pin, static_cast<BuilderData::TypedConstantId>(databaseId), value);
    else
        stage.setPinConstantWithId(element, pin, value, databaseId);
}

// A constant pin record of versions 2 to 4, whose typed-in values carry coded database ids: -1,
// 0x7FFFFFFF and 0xBFFFFFFF stand for -1, -2 and -3.
template <class Stage>
void setCodedConstant(Stage& stage, unsigned short element, int pin, qint32 databaseId, unsigned short value)
{
    switch (static_cast<quint32>(databaseId)) {
    case 0xFFFFFFFF:
        stage.setPinConstantKind(element, pin, BuilderData::TypedConstantId::Minus1, value);
        break;
    case 0x7FFFFFFF:
        stage.setPinConstantKind(element, pin, BuilderData::TypedConstantId::Minus2, value);
        break;
    case 0xBFFFFFFF:
        stage.setPinConstantKind(element, pin, BuilderData::TypedConstantId::Minus3, value);
        break;
    default:
        stage.setPinConstantWithId(element, pin, value, databaseId);
    }
}

// The settings record of versions 4 to 8: the flag 1 says that it names the device type.
template <class Stage>
void setFlaggedDeviceType(Stage& stage, quint16 flag, quint16 deviceType)
{
    if (flag == 1)
        stage.setDeviceType(deviceType);
}

// The sheet up to the wires as versions 5 to 7 store it: the flagged device type, and constants
// whose database ids are stored as they are meant.
template <class Reader, class Stage>
void readSheetOfVersions5To7(Reader& reader, Stage& stage)
{
    reader.readSheetToWires(
        [&stage](quint16 flag, quint16 deviceType) { setFlaggedDeviceType(stage, flag, deviceType); },
        [&stage](quint16 element, int pin, qint32 databaseId, quint16 value) {
            setTypedOrNamedConstant(stage, element, pin, databaseId, value);
        });
}

} // namespace LegacyKfd
