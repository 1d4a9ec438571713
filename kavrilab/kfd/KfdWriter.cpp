/*
 * Serialises a diagram into a flat run of little-endian messages, each made of an id, a byte
 * length and a payload. The work takes two passes: constructing Impl walks the scene tree and
 * numbers the scenes and wires, then writeMessages walks the tree again and writes the records.
 * Records point at each other through these numbers, so an element can name a wire whose own
 * record comes later. Both maps are filled in the constructor and just read afterwards, and a
 * reference of 0 means "none".
 */
#include "KfdWriter.h"

#include "KfdMessageId.h"

#include "device/Database.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractCompositePin.h"
#include "items/AbstractWireLabel.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"

#include <QDataStream>
#include <QHash>

#include <functional>
#include <optional>

// One call of `write`: the numbers of every scene and wire of the diagram, given once before
// anything is written, and the writing of the records.
class KfdWriter::Impl {
public:
    explicit Impl(Diagram const* diagram);

    void writeMessages(QDataStream& stream) const;

private:
    using PayloadWriter = std::function<void(QDataStream&)>;

    void assignIndices(GraphicsScene const* scene);
    void writeMessages(QDataStream& stream, GraphicsScene const* scene) const;
    void writeSceneRecord(QDataStream& stream, GraphicsScene const* scene) const;
    void writeCompositeFields(QDataStream& stream, Composite const* owner) const;
    void writeElement(QDataStream& stream, Element const* element) const;
    void writeConstant(QDataStream& stream, Constant const* constant) const;
    void writeAddress(QDataStream& stream, AddressItem const* address) const;
    void writeWire(QDataStream& stream, AbstractWire const* wire) const;
    void writeComment(QDataStream& stream, CommentLabel const* comment) const;
    void writeInternalPin(QDataStream& stream, InternalPinItem const* pin) const;
    void writePinReference(QDataStream& stream, AbstractBlockPin const* pin) const;
    void writePosition(QDataStream& stream, AbstractComponent const* component) const;
    int sceneOf(AbstractComponent const* component) const;
    int wireOf(AbstractPin const* pin) const;

    static void writeMessage(QDataStream& stream, KfdMessageId id, PayloadWriter const& payload);
    static void writeString(QDataStream& stream, QString const& text);
    static qint8 triState(std::optional<bool> const& flag);
    static qint8 horizontalAlignmentCode(Qt::Alignment alignment);
    static qint8 verticalAlignmentCode(Qt::Alignment alignment);

    // Not owned. It must be non-null and must not change while this object is in use, because both
    // maps are keyed by the addresses of its scenes and wires.
    Diagram const* const diagram;
    // Numbers start at 1, so the 0 that QHash::value gives for an unknown key cannot be taken for
    // a real scene.
    QHash<GraphicsScene const*, int> sceneIndex;
    // One sequence runs through the whole diagram, so a wire number is unique without naming its
    // scene.
    QHash<AbstractWire const*, int> wireIndex;
};

QByteArray KfdWriter::write(Diagram const* diagram)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    // QDataStream is big-endian by default. The payload streams made in writeMessage need the same
    // setting, as they do not inherit it from here.
    stream.setByteOrder(QDataStream::LittleEndian);
    Impl(diagram).writeMessages(stream);
    return body;
}

KfdWriter::Impl::Impl(Diagram const* d)
    : diagram(d)
{
    assignIndices(diagram->scene());
}

// Numbers a scene before the scenes inside it. With 3 wires in the root and 2 in its first
// composite, the root is scene 1 with wires 1 to 3, and the inner scene is scene 2 with wires 4
// and 5. The wires() list has to cover the horizontal and vertical wires written later, or their
// records would carry number 0.
void KfdWriter::Impl::assignIndices(GraphicsScene const* scene)
{
    for (AbstractWire const* wire : scene->wires())
        wireIndex.insert(wire, wireIndex.size() + 1);
    sceneIndex.insert(scene, sceneIndex.size() + 1);
    for (Composite const* composite : scene->compositeItems())
        assignIndices(composite->innerScene());
}

void KfdWriter::Impl::writeMessages(QDataStream& stream) const
{
    writeMessage(stream, MessageHeader, [this](QDataStream& s) {
        // The version is asked from the Database singleton at the time of writing, not taken from
        // the diagram.
        Database::Version const version = Database::instance()->version();
        s << quint16(diagram->deviceType()) << qint32(version.major) << qint32(version.minor);
    });
    writeMessages(stream, diagram->scene());
    // A kept block is already a finished payload, so it skips writeMessage but gets the same
    // framing: id, length, bytes.
    for (QByteArray const& block : diagram->unknownBlocks()) {
        stream << qint32(MessageRawBlock);
        stream.writeBytes(block.constData(), uint(block.size()));
    }
    // The end message has the usual frame with a length of zero and no payload.
    stream << qint32(MessageEnd) << qint32(0);
}

// The scene's own record goes first and its inner scenes last, so a parent's record stands ahead
// of its children's. The lambdas may capture by reference because writeMessage runs them before it
// returns.
void KfdWriter::Impl::writeMessages(QDataStream& stream, GraphicsScene const* scene) const
{
    writeMessage(stream, MessageScene, [&](QDataStream& s) { writeSceneRecord(s, scene); });
    for (InternalInput const* pin : scene->internalInputItems())
        writeMessage(stream, MessageInternalInput, [&](QDataStream& s) { writeInternalPin(s, pin); });
    for (InternalOutput const* pin : scene->internalOutputItems())
        writeMessage(stream, MessageInternalOutput, [&](QDataStream& s) { writeInternalPin(s, pin); });
    for (Element const* element : scene->elementItems())
        writeMessage(stream, MessageElement, [&](QDataStream& s) { writeElement(s, element); });
    for (Constant const* constant : scene->constantItems())
        writeMessage(stream, MessageConstant, [&](QDataStream& s) { writeConstant(s, constant); });
    for (InputAddress const* address : scene->inputAddressItems())
        writeMessage(stream, MessageInputAddress, [&](QDataStream& s) { writeAddress(s, address); });
    for (OutputAddress const* address : scene->outputAddressItems())
        writeMessage(stream, MessageOutputAddress, [&](QDataStream& s) { writeAddress(s, address); });
    for (HorWire const* wire : scene->horWireItems())
        writeMessage(stream, MessageHorWire, [&](QDataStream& s) { writeWire(s, wire); });
    for (VerWire const* wire : scene->verWireItems())
        writeMessage(stream, MessageVerWire, [&](QDataStream& s) { writeWire(s, wire); });
    for (CommentLabel const* comment : scene->commentLabelItems())
        writeMessage(stream, MessageCommentLabel, [&](QDataStream& s) { writeComment(s, comment); });
    // Every junction once, from its horizontal wire.
    for (HorWire const* horizontal : scene->horWireItems()) {
        for (VerWire const* vertical : horizontal->verWires()) {
            // Links follow both wire loops, so the records of this scene's wires are already in
            // the stream when a link names them.
            writeMessage(stream, MessageWireLink, [&](QDataStream& s) {
                s << qint32(wireIndex.value(horizontal)) << qint32(wireIndex.value(vertical));
            });
        }
    }
    for (Composite const* composite : scene->compositeItems())
        writeMessages(stream, composite->innerScene());
}

void KfdWriter::Impl::writeSceneRecord(QDataStream& stream, GraphicsScene const* scene) const
{
    Composite const* owner = scene->ownerComposite();
    if (owner) {
        // The first number is the parent: the scene in which the owning composite is placed, not
        // the one it contains. The id number is streamed without a cast, so the type returned by
        // value() decides how many bytes it takes.
        stream << qint32(sceneIndex.value(owner->graphicsScene())) << quint16(owner->width())
               << owner->idNumber().value();
        writePosition(stream, owner);
    } else {
        // The root has no owner, so zeros fill the same fields in the same order: parent scene,
        // width, id number, x and y.
        stream << qint32(0) << quint16(0) << quint16(0) << qint32(0) << qint32(0);
    }
    stream << qint32(sceneIndex.value(scene)) << qint32(scene->frameWidth()) << qint32(scene->frameHeight());
    if (owner)
        writeCompositeFields(stream, owner);
    else
        stream << qint8(0) << quint32(0) << qint8(0) << qint32(0) << qint32(0);
}

void KfdWriter::Impl::writeCompositeFields(QDataStream& stream, Composite const* owner) const
{
    stream << qint8(owner->isLocked() ? 1 : 0);
    writeString(stream, owner->titleText());
    // The enable pin is optional, so a presence byte comes first; a reference follows just when
    // that byte is 1.
    if (Composite::SideIn::PinEn const* en = owner->pinEn()) {
        stream << qint8(1);
        writePinReference(stream, en);
    } else {
        stream << qint8(0);
    }
    QVector<AbstractCompositePin*> const inputs = owner->inputSide()->compositePins();
    QVector<AbstractCompositePin*> const outputs = owner->outputSide()->compositePins();
    // Both counts precede the pins, which then follow as one run, inputs before outputs. A reader
    // needs the first count to find where the outputs start.
    stream << qint32(inputs.size()) << qint32(outputs.size());
    for (QVector<AbstractCompositePin*> const& side : {inputs, outputs}) {
        for (AbstractCompositePin const* pin : side) {
            writePinReference(stream, pin);
            writeString(stream, pin->name());
        }
    }
}

void KfdWriter::Impl::writeElement(QDataStream& stream, Element const* element) const
{
    QVector<AbstractBlockPin*> const inputs = element->inputSide()->pins();
    QVector<AbstractBlockPin*> const outputs = element->outputSide()->pins();
    // Each pin count takes one byte, so a side can hold at most 255 pins.
    stream << qint32(sceneOf(element)) << quint16(element->elementType()) << quint8(inputs.size())
           << quint8(outputs.size()) << quint16(element->width()) << element->idNumber().value();
    writePosition(stream, element);
    for (QVector<AbstractBlockPin*> const& side : {inputs, outputs}) {
        for (AbstractBlockPin const* pin : side)
            writePinReference(stream, pin);
    }
}

void KfdWriter::Impl::writeConstant(QDataStream& stream, Constant const* constant) const
{
    stream << qint32(sceneOf(constant)) << quint32(constant->dbId()) << quint16(constant->value());
    writePosition(stream, constant);
    stream << qint32(wireOf(constant));
    writeString(stream, constant->effectiveName());
}

// Serves input and output addresses alike; the message id chosen by the caller is what tells them
// apart.
void KfdWriter::Impl::writeAddress(QDataStream& stream, AddressItem const* address) const
{
    stream << qint32(sceneOf(address)) << quint32(address->dbId()) << quint16(address->value());
    writePosition(stream, address);
    stream << qint32(wireOf(address)) << triState(address->effectivePermFlag())
           << triState(address->effectiveBitFlag());
    writeString(stream, address->effectiveShortNameEn());
}

// Serves both directions of wire. One coordinate is enough, since the message id gives the
// direction. The wire's own number is written out, so references do not depend on the order of the
// records.
void KfdWriter::Impl::writeWire(QDataStream& stream, AbstractWire const* wire) const
{
    QVector<AbstractWireLabel*> const labels = wire->labels();
    stream << qint32(sceneOf(wire)) << qint32(wireIndex.value(wire)) << qint32(wire->coordinate())
           << qint32(labels.size());
    for (AbstractWireLabel const* label : labels) {
        writePosition(stream, label);
        writeString(stream, label->text());
    }
}

void KfdWriter::Impl::writeComment(QDataStream& stream, CommentLabel const* comment) const
{
    CommentLabelProperties const properties = comment->properties();
    stream << qint32(sceneOf(comment));
    writePosition(stream, comment);
    stream << qint32(comment->width()) << qint32(comment->height()) << qint32(properties.fontPixelSize)
           << quint32(properties.textColor) << quint32(properties.outlineColor)
           << quint32(properties.fillColor) << qint8(properties.outline ? 1 : 0)
           << qint8(properties.fill ? 1 : 0) << horizontalAlignmentCode(properties.alignment)
           << verticalAlignmentCode(properties.alignment);
    writeString(stream, properties.text);
    writeString(stream, properties.fontFamily);
}

void KfdWriter::Impl::writeInternalPin(QDataStream& stream, InternalPinItem const* pin) const
{
    stream << qint32(sceneOf(pin));
    writePosition(stream, pin);
    stream << qint32(wireOf(pin));
    writeString(stream, pin->name());
}

void KfdWriter::Impl::writePinReference(QDataStream& stream, AbstractBlockPin const* pin) const
{
    // Five bytes: the inversion flag, then the wire number, which is 0 for an unconnected pin.
    stream << qint8(pin->isInverted() ? 1 : 0) << qint32(wireOf(pin));
}

void KfdWriter::Impl::writePosition(QDataStream& stream, AbstractComponent const* component) const
{
    stream << qint32(component->positionX()) << qint32(component->positionY());
}

int KfdWriter::Impl::sceneOf(AbstractComponent const* component) const
{
    return sceneIndex.value(component->graphicsScene());
}

int KfdWriter::Impl::wireOf(AbstractPin const* pin) const
{
    HorWire const* wire = pin->wire();
    return wire ? wireIndex.value(wire) : 0;
}

// The length stands before the payload but is known only once the payload exists, so the payload
// is built in a buffer first. A wire link has two 4-byte numbers, giving 4 bytes of id, 4 of
// length (value 8) and 8 of payload.
void KfdWriter::Impl::writeMessage(QDataStream& stream, KfdMessageId id, PayloadWriter const& payload)
{
    QByteArray bytes;
    QDataStream payloadStream(&bytes, QIODevice::WriteOnly);
    payloadStream.setByteOrder(QDataStream::LittleEndian);
    payload(payloadStream);
    stream << qint32(id);
    stream.writeBytes(bytes.constData(), uint(bytes.size()));
}

// Writes a length, the UTF-8 bytes and a closing NUL that the length includes: "AB" gives length 3
// and then 41 42 00. Text is cut at its first embedded NUL, so the terminator is the only NUL in
// the string.
void KfdWriter::Impl::writeString(QDataStream& stream, QString const& text)
{
    int const zero = text.indexOf(QChar(0));
    QByteArray bytes = (zero < 0 ? text : text.left(zero)).toUtf8();
    bytes.append('\0');
    stream.writeBytes(bytes.constData(), uint(bytes.size()));
}

// 0 means not known, 1 means false and 2 means true, so a missing flag stays distinct from a false
// one.
qint8 KfdWriter::Impl::triState(std::optional<bool> const& flag)
{
    if (!flag)
        return 0;
    return *flag ? 2 : 1;
}

// The first matching flag wins, and alignments with none of the three, such as Qt::AlignJustify,
// count as left. Qt::AlignCenter holds both centre flags, so it gives 2 here and 2 in
// verticalAlignmentCode.
qint8 KfdWriter::Impl::horizontalAlignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignRight)
        return 3;
    return 1;
}

qint8 KfdWriter::Impl::verticalAlignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        return 1;
    if (alignment & Qt::AlignVCenter)
        return 2;
    if (alignment & Qt::AlignBottom)
        return 3;
    // With no vertical flag set, the text counts as top-aligned.
    return 1;
}
