/*
 * Walks a body as a chain of messages, each an id, a length and a payload, and hands a payload to
 * the handler that a table names for its id, so the full read and the three narrow queries share
 * one loop. Handlers gather what they find in the member state. The full read then checks the
 * wires and only afterwards gives up ownership of the items; until then the destructor deletes
 * them, whatever exception ends the reading. A narrow query lists a single handler and answers
 * with what was gathered before a corrupted body broke off.
 */
#include "KfdReaderImpl.h"

#include "Kfd.h"
#include "KfdMessageId.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractPin.h"
#include "items/AbstractWireLabel.h"
#include "items/HorWire.h"
#include "items/VerWire.h"

#include <algorithm>
#include <utility>

KfdReader::Impl::Impl(QByteArray const& body, GraphicsScene* target)
    : body(body)
    , target(target)
{
}

KfdReader::Impl::~Impl()
{
    deleteCreated();
}

KfdReader::Result KfdReader::Impl::read()
{
    readMessages({
        {MessageHeader, &Impl::readHeader},
        {MessageScene, &Impl::readScene},
        {MessageElement, &Impl::readElement},
        {MessageConstant, &Impl::readConstant},
        {MessageInputAddress, &Impl::readInputAddress},
        {MessageOutputAddress, &Impl::readOutputAddress},
        {MessageHorWire, &Impl::readHorWire},
        {MessageVerWire, &Impl::readVerWire},
        {MessageWireLink, &Impl::readWireLink},
        {MessageCommentLabel, &Impl::readCommentLabel},
        {MessageInternalInput, &Impl::readInternalInput},
        {MessageInternalOutput, &Impl::readInternalOutput},
    });
    // This has to wait for the last message, since a pin or link may name a wire before the wire's
    // own record gives it a scene.
    requireConsistentWires();

    Result result;
    result.deviceType = deviceType;
    result.frameWidth = frameWidth;
    result.frameHeight = frameHeight;
    result.unknownBlocks = unknownBlocks;
    result.unknownDataSkipped = unknownDataSkipped;
    result.items.reserve(created.size());
    // Room is reserved above while the destructor still owns the items; once the list is swapped
    // out, it would delete none of them.
    QVector<AbstractComponent*> const items = std::exchange(created, {});
    for (AbstractComponent* item : items) {
        // Items inside composites join their inner scene here, because the caller receives only
        // those of the target.
        if (item->graphicsScene() == target)
            result.items.append(item);
        else
            item->addToScene();
    }
    return result;
}

QString KfdReader::Impl::readCompositeName()
{
    try {
        readMessages({{MessageScene, &Impl::readSceneName}});
    } catch (Kfd::ExceptionFileCorrupted const&) {
    }
    return compositeName;
}

int KfdReader::Impl::readNestingDepth()
{
    try {
        readMessages({{MessageScene, &Impl::readSceneDepth}});
    } catch (Kfd::ExceptionFileCorrupted const&) {
    }
    return nestingDepth;
}

unsigned short KfdReader::Impl::readDeviceType()
{
    try {
        readMessages({{MessageHeader, &Impl::readHeader}});
    } catch (Kfd::ExceptionFileCorrupted const&) {
    }
    return deviceType;
}

void KfdReader::Impl::readMessages(Handlers const& handlers)
{
    // A body without its end message is cut off somewhere, so it is refused as well.
    Cursor messages(body.constData(), body.constData() + body.size());
    for (;;) {
        qint32 const id = messages.int32();
        if (id == MessageEnd)
            return;
        // The end id has no length after it, so the length is read only now. A message with a
        // 50-byte payload takes 4 + 4 + 50 = 58 bytes in all, and the next id follows directly.
        Cursor payload = messages.take(messages.uint32());
        if (id == MessageRawBlock) {
            unknownBlocks.append(payload.rest());
        } else if (Handler const handler = handlers.value(id)) {
            // What a handler leaves unread of its payload is skipped with it.
            (this->*handler)(payload);
        } else {
            // Narrow queries set this for ordinary records too, as they list one handler, but they
            // do not return it.
            unknownDataSkipped = true;
        }
    }
}

void KfdReader::Impl::requireConsistentWires() const
{
    // Wires exist only through this body, so these lists hold only what it created.
    for (AbstractComponent* item : created) {
        GraphicsScene* const scene = item->graphicsScene();
        bool consistent = true;
        if (auto* wire = dynamic_cast<HorWire*>(item)) {
            consistent = scene != nullptr;
            for (AbstractPin* pin : wire->pins())
                consistent = consistent && pin->component()->graphicsScene() == scene;
        } else if (auto* wire = dynamic_cast<VerWire*>(item)) {
            consistent = scene != nullptr;
            // Checking from the vertical side is enough, since a link is sound only if both its
            // wires have the same scene.
            for (HorWire* joined : wire->joinedHorWires())
                consistent = consistent && joined->graphicsScene() == scene;
        }
        if (!consistent)
            throw Kfd::ExceptionFileCorrupted();
    }
}

void KfdReader::Impl::deleteCreated()
{
    // As a scene deletes its items: every link is taken off first, then labels and wires go
    // before the rest, which goes in reverse order of creation, so that the items inside a
    // composite go before the composite that owns their scene.
    QVector<AbstractComponent*> const items = std::exchange(created, {});
    QVector<AbstractComponent*> labels;
    QVector<AbstractComponent*> wires;
    QVector<AbstractComponent*> rest;
    for (AbstractComponent* item : items) {
        if (auto* label = dynamic_cast<AbstractWireLabel*>(item)) {
            label->detach();
            labels.append(item);
        } else if (auto* wire = dynamic_cast<HorWire*>(item)) {
            wire->unlinkIf([](AbstractComponent*) { return true; });
            wires.append(item);
        } else if (dynamic_cast<VerWire*>(item)) {
            // Vertical wires are linked by this reader only to horizontal ones, which drop their
            // links in the branch above.
            wires.append(item);
        } else {
            rest.append(item);
        }
    }
    qDeleteAll(labels);
    qDeleteAll(wires);
    std::for_each(rest.rbegin(), rest.rend(), [](AbstractComponent* item) { delete item; });
}

// A record can name only a scene whose own record came earlier in the body, because the lookup
// gives null for an index not yet registered.
GraphicsScene* KfdReader::Impl::sceneAt(qint32 index) const
{
    GraphicsScene* const scene = scenes.value(index);
    if (!scene)
        throw Kfd::ExceptionFileCorrupted();
    return scene;
}

// Inserting a repeated index would replace the earlier scene and send later items to the wrong
// one.
void KfdReader::Impl::registerScene(qint32 index, GraphicsScene* scene)
{
    if (scenes.contains(index))
        throw Kfd::ExceptionFileCorrupted();
    scenes.insert(index, scene);
}
