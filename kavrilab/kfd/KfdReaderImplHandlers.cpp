/*
 * Turns message payloads into diagram items. Fields are read strictly in the order of the record,
 * and the fixed leading ones are read before an item is made, so that a short record usually fails
 * early. A scene must be registered before a record can name it, whereas wires may be named in any
 * order, because the wire maps make them at first mention. New items go onto the list of created
 * ones at once, so a throw midway leaves them to the destructor. The two handlers at the end build
 * nothing and only gather a name or a depth.
 */
#include "KfdReaderImpl.h"

#include "Kfd.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractPinHolder.h"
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

#include <QPoint>

#include <algorithm>
#include <optional>

namespace {

// The smallest sizes of the repeated parts of records, by which counts are checked against the
// bytes that are left before anything is made for them.
constexpr qint64 kfdReaderPinReferenceBytes = 5;
// An empty string still takes its four-byte length.
constexpr qint64 kfdReaderStringBytes = 4;
// Position and text, 12 bytes at least, so a wire that claims 10 labels needs 120 bytes left in
// its record.
constexpr qint64 kfdReaderLabelBytes = 4 + 4 + kfdReaderStringBytes;
// Width, id number, x and y, before the scene index.
constexpr int kfdReaderSceneFieldsBeforeIndex = 12;
// Width, id number, x, y, scene index, frame width, frame height and locked, before the name.
constexpr int kfdReaderSceneFieldsBeforeName = 25;

// Code 0 means unset and 1 means false; every other code, negative ones included, means true.
std::optional<bool> kfdReaderTriState(qint8 code)
{
    if (code == 0)
        return std::nullopt;
    return code != 1;
}

// A code other than 2 or 3 falls back to left, so an unexpected one does not refuse the body.
Qt::Alignment kfdReaderHorizontalAlignment(qint8 code)
{
    switch (code) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Falls back to top in the same way.
Qt::Alignment kfdReaderVerticalAlignment(qint8 code)
{
    switch (code) {
    case 2:
        return Qt::AlignVCenter;
    case 3:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

} // namespace

// Touches neither item nor wire, so a caller can read the fields that follow the place before it
// makes anything.
KfdReader::Impl::TerminalPlace KfdReader::Impl::readTerminalPlace(Cursor& record)
{
    qint32 const x = record.coordinate();
    qint32 const y = record.coordinate();
    return {x, y, record.int32()};
}

// The terminal is itself the pin that gets attached.
void KfdReader::Impl::placeTerminal(AbstractPinComponent* terminal, TerminalPlace const& place)
{
    terminal->setPosition(place.x, place.y);
    attach(terminal, place.wireIndex);
}

// One byte for the inversion and four for the wire index; kfdReaderPinReferenceBytes must change
// along with this layout.
void KfdReader::Impl::readPinReference(Cursor& record, AbstractBlockPin* pin)
{
    pin->setInverted(record.int8() != 0);
    attach(pin, record.int32());
}

void KfdReader::Impl::attach(AbstractPin* pin, qint32 wireIndex)
{
    // The wire may come into being through this very mention and then has no scene yet. If no
    // record for it follows, requireConsistentWires refuses the body.
    if (wireIndex != 0)
        pin->connect(horWires.wire(wireIndex));
}

void KfdReader::Impl::readHeader(Cursor& record)
{
    // Stored before the other fields are read, so readDeviceType still has its answer when the
    // payload ends right after these two bytes.
    deviceType = record.uint16();
    record.int32();
    record.int32();
}

// The first field tells the two kinds apart: parent 0 marks the root, any other value is the index
// of the enclosing scene, whose record must have come first.
void KfdReader::Impl::readScene(Cursor& record)
{
    qint32 const parent = record.int32();
    if (parent == 0)
        readRootScene(record);
    else
        readCompositeScene(record, sceneAt(parent));
}

void KfdReader::Impl::readRootScene(Cursor& record)
{
    // A body describes one root; a second one would make its items land in the target as well.
    if (rootRead)
        throw Kfd::ExceptionFileCorrupted();
    rootRead = true;
    // These four fields make up the 12 bytes of kfdReaderSceneFieldsBeforeIndex and are of no use
    // for the root.
    record.uint16();
    record.uint16();
    record.int32();
    record.int32();
    // From here on, records that name this index put their items into the caller's scene.
    registerScene(record.int32(), target);
    frameWidth = static_cast<unsigned short>(record.int32());
    frameHeight = static_cast<unsigned short>(record.int32());
    // The remaining fields are read and dropped; a record that ends before them is refused.
    record.int8();
    record.int32();
    record.int8();
    record.int32();
    record.int32();
}

void KfdReader::Impl::readCompositeScene(Cursor& record, GraphicsScene* outer)
{
    // Deeper levels than the editor may build would run the recursive walks of the scene tree out
    // of stack.
    if (outer->depth() >= GraphicsScene::deepestLevel)
        throw Kfd::ExceptionFileCorrupted();
    int const width = record.uint16();
    BlockIdNumber const idNumber(record.uint16());
    qint32 const x = record.coordinate();
    qint32 const y = record.coordinate();
    qint32 const index = record.int32();
    auto const innerFrameWidth = static_cast<unsigned short>(record.int32());
    auto const innerFrameHeight = static_cast<unsigned short>(record.int32());
    bool const locked = record.int8() != 0;
    QString const name = record.string();
    bool const hasPinEn = record.int8() != 0;

    auto* composite = create<Composite>(outer);
    composite->setWidth(width);
    composite->setIdNumber(idNumber);
    composite->setPosition(x, y);
    // Records that name this index now reach the inner scene. If the index is already taken this
    // throws, and the composite, being listed as created, is deleted with the rest.
    registerScene(index, composite->innerScene());
    composite->innerScene()->setFrameWidth(innerFrameWidth);
    composite->innerScene()->setFrameHeight(innerFrameHeight);
    composite->setLocked(locked);
    composite->setName(name);
    // The reference of this pin stands between its flag and the pin counts, so it must be read
    // before them.
    if (hasPinEn) {
        composite->addPinEn();
        readPinReference(record, composite->pinEn());
    }
    qint32 const inputCount = record.int32();
    qint32 const outputCount = record.int32();
    // Each pin takes a pin reference and a name.
    qint64 const pinBytes = kfdReaderPinReferenceBytes + kfdReaderStringBytes;
    // Each count is checked alone and then both together. With 90 bytes left, 10 inputs and 10
    // outputs pass singly but need 180 bytes in all. The single checks also refuse a negative
    // count that the sum would hide, such as -1 beside 11.
    record.requireRoomFor(inputCount, pinBytes);
    record.requireRoomFor(outputCount, pinBytes);
    record.requireRoomFor(qint64(inputCount) + outputCount, pinBytes);
    // A side of pins is an item's extent as well.
    if (std::max(inputCount, outputCount) > KfdReader::largestExtent / AbstractBlock::pinPitch())
        throw Kfd::ExceptionFileCorrupted();
    composite->inputSide()->createPins(inputCount)->insertAtEnd();
    composite->outputSide()->createPins(outputCount)->insertAtEnd();
    // The pins of both sides exist by now and are filled in the order of the record, all inputs
    // before the first output.
    for (AbstractCompositePin* pin : composite->inputSide()->compositePins()) {
        readPinReference(record, pin);
        pin->setName(record.string());
    }
    for (AbstractCompositePin* pin : composite->outputSide()->compositePins()) {
        readPinReference(record, pin);
        pin->setName(record.string());
    }
}

void KfdReader::Impl::readElement(Cursor& record)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    unsigned short const type = record.uint16();
    int const inputCount = record.uint8();
    int const outputCount = record.uint8();
    int const width = record.uint16();
    BlockIdNumber const idNumber(record.uint16());
    qint32 const x = record.coordinate();
    qint32 const y = record.coordinate();
    // Each count comes from one byte, so neither is negative and the sum is at most 510; one check
    // covers both sides. Two inputs and one output need 15 bytes.
    record.requireRoomFor(inputCount + outputCount, kfdReaderPinReferenceBytes);

    auto* element = create<Element>(type, inputCount, outputCount, width, scene);
    element->setIdNumber(idNumber);
    element->setPosition(x, y);
    for (AbstractBlockPin* pin : element->inputSide()->pins())
        readPinReference(record, pin);
    for (AbstractBlockPin* pin : element->outputSide()->pins())
        readPinReference(record, pin);
}

void KfdReader::Impl::readConstant(Cursor& record)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    quint32 const dbId = record.uint32();
    quint16 const value = record.uint16();
    TerminalPlace const place = readTerminalPlace(record);
    QString const name = record.string();

    auto* constant = create<Constant>(scene);
    constant->setDbId(dbId);
    constant->setValue(value);
    placeTerminal(constant, place);
    constant->setName(name);
}

// Input and output addresses share one record layout, and T only selects the class to create.
template <class T>
void KfdReader::Impl::readAddressItem(Cursor& record)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    quint32 const dbId = record.uint32();
    quint16 const address = record.uint16();
    TerminalPlace const place = readTerminalPlace(record);
    qint8 const perm = record.int8();
    qint8 const bit = record.int8();
    QString const shortName = record.string();

    // The item starts without a scene and gets it on the next line. That scene later decides
    // whether read returns the item to the caller or adds it to a composite.
    auto* terminal = create<T>(nullptr);
    terminal->setGraphicsScene(scene);
    terminal->setDbId(dbId);
    terminal->setValue(address);
    placeTerminal(terminal, place);
    terminal->setPermFlag(kfdReaderTriState(perm));
    terminal->setBitFlag(kfdReaderTriState(bit));
    terminal->setShortNameEn(shortName);
}

void KfdReader::Impl::readInputAddress(Cursor& record)
{
    readAddressItem<InputAddress>(record);
}

void KfdReader::Impl::readOutputAddress(Cursor& record)
{
    readAddressItem<OutputAddress>(record);
}

template <class T>
void KfdReader::Impl::readWire(Cursor& record, WireMap<T>& wires)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    // A pin or link may have made this wire already. A scene that is still null shows that its own
    // record has not been read, which is what the test below relies on.
    T* const wire = wires.wire(record.int32());
    // A wire has one record; a second one would give it a second scene or a second set of labels.
    if (wire->graphicsScene())
        throw Kfd::ExceptionFileCorrupted();
    wire->setGraphicsScene(scene);
    wire->setCoordinate(record.coordinate());
    qint32 const labelCount = record.int32();
    // This refuses a negative count as well, which the loop would otherwise pass over in silence.
    record.requireRoomFor(labelCount, kfdReaderLabelBytes);
    for (qint32 i = 0; i < labelCount; ++i) {
        qint32 const x = record.coordinate();
        qint32 const y = record.coordinate();
        QString const text = record.string();
        std::unique_ptr<AbstractWireLabel> label = wire->createLabel(QPoint(x, y));
        // The label is listed while the smart pointer still holds it, so a failed append frees it;
        // after the release only the list owns it.
        created.append(label.get());
        AbstractWireLabel* const placed = label.release();
        placed->attach();
        placed->setPosition(x, y);
        placed->setText(text);
    }
}

void KfdReader::Impl::readHorWire(Cursor& record)
{
    readWire(record, horWires);
}

void KfdReader::Impl::readVerWire(Cursor& record)
{
    readWire(record, verWires);
}

void KfdReader::Impl::readWireLink(Cursor& record)
{
    qint32 const horIndex = record.int32();
    qint32 const verIndex = record.int32();
    // A junction listed twice would leave a second entry in both wires that outlives the first
    // unlinking.
    if (links.contains({horIndex, verIndex}))
        throw Kfd::ExceptionFileCorrupted();
    links.insert({horIndex, verIndex});
    // Either wire may still lack its record here, so whether both lie in one scene is left to
    // requireConsistentWires.
    verWires.wire(verIndex)->linkWire(horWires.wire(horIndex));
}

void KfdReader::Impl::readCommentLabel(Cursor& record)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    qint32 const x = record.coordinate();
    qint32 const y = record.coordinate();
    quint32 const width = record.extent();
    quint32 const height = record.extent();
    CommentLabelProperties properties;
    properties.fontPixelSize = record.int32();
    properties.textColor = record.uint32();
    properties.outlineColor = record.uint32();
    properties.fillColor = record.uint32();
    properties.outline = record.int8() != 0;
    properties.fill = record.int8() != 0;
    // The two codes are read in separate statements because C++ does not fix the order in which
    // the operands of | are evaluated, and the horizontal code comes first in the record.
    Qt::Alignment const horizontal = kfdReaderHorizontalAlignment(record.int8());
    properties.alignment = horizontal | kfdReaderVerticalAlignment(record.int8());
    properties.text = record.string();
    properties.fontFamily = record.string();

    auto* comment = create<CommentLabel>(scene);
    comment->setPosition(x, y);
    comment->setWidth(width);
    comment->setHeight(height);
    comment->setProperties(properties);
}

// The place and the name are all these records hold besides the scene index, unlike those of
// address items, which also carry an id, an address and flags.
template <class T>
void KfdReader::Impl::readInternalPin(Cursor& record)
{
    GraphicsScene* const scene = sceneAt(record.int32());
    TerminalPlace const place = readTerminalPlace(record);
    QString const name = record.string();

    auto* terminal = create<T>(nullptr);
    terminal->setGraphicsScene(scene);
    placeTerminal(terminal, place);
    terminal->setName(name);
}

void KfdReader::Impl::readInternalInput(Cursor& record)
{
    readInternalPin<InternalInput>(record);
}

void KfdReader::Impl::readInternalOutput(Cursor& record)
{
    readInternalPin<InternalOutput>(record);
}

void KfdReader::Impl::readSceneName(Cursor& record)
{
    // Once a name is found, later records are left unread. The root is passed over by its parent
    // 0, and a composite with an empty name leaves the member empty, so the search goes on to the
    // next one.
    if (!compositeName.isEmpty() || record.int32() == 0)
        return;
    // The parent index has been consumed by the test above, so the skip of 25 bytes starts at the
    // width and ends at the length of the name.
    record.skip(kfdReaderSceneFieldsBeforeName);
    compositeName = record.string();
}

void KfdReader::Impl::readSceneDepth(Cursor& record)
{
    qint32 const parent = record.int32();
    record.skip(kfdReaderSceneFieldsBeforeIndex);
    qint32 const index = record.int32();
    // No scene is built for this; levels are derived from the indices alone. A root with index 1
    // gets level 0, a composite 2 with parent 1 gets level 1, and a composite 3 with parent 2 gets
    // level 2, so the depth is 2.
    int level = 0;
    if (parent != 0) {
        auto const outer = sceneLevels.constFind(parent);
        // A composite of an unknown scene: the reading proper refuses the body.
        if (outer == sceneLevels.constEnd())
            return;
        level = *outer + 1;
    }
    sceneLevels.insert(index, level);
    nestingDepth = std::max(nestingDepth, level);
}
