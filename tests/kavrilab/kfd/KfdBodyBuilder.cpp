/*
 * Puts together the bytes of a diagram body as a chain of messages, each a 4-byte id, a 4-byte
 * length and a payload, all little-endian. Finished messages collect in `done`, while the field
 * calls append to the payload of the open one. message() must therefore come before the fields:
 * what is appended with no message open is dropped by the next message(). Nothing checks that the
 * fields make sense together, which is what lets malformed bodies be built.
 */
#include "KfdBodyBuilder.h"

#include "items/LittleEndian.h"
#include "kfd/KfdMessageId.h"

KfdBodyBuilder& KfdBodyBuilder::message(int id)
{
    // Must come first, since closed() still needs the old id, payload and declared length.
    // Resetting lengthDeclared below confines a declared length to one message.
    done = closed();
    payload.clear();
    openId = id;
    open = true;
    lengthDeclared = false;
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::declaredLength(quint32 value)
{
    lengthDeclared = true;
    length = value;
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::int8(int value)
{
    appendLittleEndian(payload, static_cast<qint8>(value));
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::int16(int value)
{
    appendLittleEndian(payload, static_cast<qint16>(value));
    return *this;
}

// Takes 64 bits so that unsigned values fit as well: 0xFFFFFFFF, as constant() passes it, is
// stored as the same four bytes as -1.
KfdBodyBuilder& KfdBodyBuilder::int32(qint64 value)
{
    appendLittleEndian(payload, static_cast<qint32>(value));
    return *this;
}

// "C" gives a length of 2, then the letter and a zero byte; an empty text gives a length of 1 and
// the zero byte.
KfdBodyBuilder& KfdBodyBuilder::string(QString const& text)
{
    QByteArray const utf8 = text.toUtf8();
    return stringField(static_cast<quint32>(utf8.size() + 1), utf8 + '\0');
}

KfdBodyBuilder& KfdBodyBuilder::stringField(quint32 fieldLength, QByteArray const& raw)
{
    appendLittleEndian(payload, fieldLength);
    payload.append(raw);
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::pinReference(bool inverted, int wire)
{
    return int8(inverted ? 1 : 0).int32(wire);
}

KfdBodyBuilder& KfdBodyBuilder::bytes(QByteArray const& raw)
{
    payload.append(raw);
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::header(int deviceType)
{
    return message(MessageHeader).int16(deviceType).int32(2).int32(5);
}

// Where compositeScene writes its name, this writes a bare int32(0), a string field of length 0
// without even the zero byte.
KfdBodyBuilder& KfdBodyBuilder::rootScene(int index, int frameWidth, int frameHeight)
{
    message(MessageScene).int32(0).int16(0).int16(0).int32(0).int32(0).int32(index);
    return int32(frameWidth).int32(frameHeight).int8(0).int32(0).int8(0).int32(0).int32(0);
}

KfdBodyBuilder& KfdBodyBuilder::compositeScene(int parent, int index, QString const& name)
{
    message(MessageScene).int32(parent).int16(130).int16(1).int32(260).int32(130).int32(index);
    return int32(650).int32(390).int8(0).string(name).int8(0).int32(0).int32(0);
}

// nestedComposites(1, 3) puts scene 2 inside 1, 3 inside 2 and 4 inside 3.
KfdBodyBuilder& KfdBodyBuilder::nestedComposites(int parent, int levels)
{
    for (int scene = parent; scene < parent + levels; ++scene)
        compositeScene(scene, scene + 1, "C");
    return *this;
}

KfdBodyBuilder& KfdBodyBuilder::element(int scene, int type, int inputWire, int outputWire)
{
    message(MessageElement).int32(scene).int16(type).int8(1).int8(1).int16(104).int16(1);
    return int32(130).int32(104).pinReference(false, inputWire).pinReference(false, outputWire);
}

KfdBodyBuilder& KfdBodyBuilder::constant(int scene, int wire)
{
    message(MessageConstant).int32(scene).int32(0xFFFFFFFF).int16(1).int32(52).int32(117).int32(wire);
    return string(QString());
}

KfdBodyBuilder& KfdBodyBuilder::horWire(int scene, int index, int y)
{
    return message(MessageHorWire).int32(scene).int32(index).int32(y).int32(0);
}

KfdBodyBuilder& KfdBodyBuilder::verWire(int scene, int index, int x)
{
    return message(MessageVerWire).int32(scene).int32(index).int32(x).int32(0);
}

KfdBodyBuilder& KfdBodyBuilder::wireLink(int horWire, int verWire)
{
    return message(MessageWireLink).int32(horWire).int32(verWire);
}

QByteArray KfdBodyBuilder::body() const
{
    QByteArray result = closed();
    appendLittleEndian<qint32>(result, MessageEnd);
    appendLittleEndian<quint32>(result, 0);
    return result;
}

QByteArray KfdBodyBuilder::messages() const
{
    return closed();
}

// Works on a copy and leaves the open message open, so body() and messages() can be called midway
// and building can go on.
QByteArray KfdBodyBuilder::closed() const
{
    QByteArray result = done;
    if (!open)
        return result;
    appendLittleEndian<qint32>(result, openId);
    appendLittleEndian<quint32>(result, lengthDeclared ? length : static_cast<quint32>(payload.size()));
    result.append(payload);
    return result;
}
