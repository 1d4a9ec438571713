#pragma once

#include "KfdReader.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <utility>

class AbstractBlockPin;
class AbstractPin;
class AbstractPinComponent;
class GraphicsScene;
class HorWire;
class VerWire;

// One reading of a body. Every item it creates is listed in `created` and owned by the reading
// until the whole body has been read and found consistent; a reading that does not get that far
// deletes them all again, so a refused body leaves every scene as it was.
class KfdReader::Impl {
public:
    Impl(QByteArray const& body, GraphicsScene* target);
    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;
    ~Impl();

    // Throws `Kfd::ExceptionFileCorrupted` for a body that cannot be read.
    Result read();
    // These three never throw: they answer with what the body gave up to the point where it could
    // not be read any further.
    QString readCompositeName();
    unsigned short readDeviceType();
    int readNestingDepth();

private:
    class Cursor;

    // The wires of one kind by their index in the body: a wire is made the first time its index
    // is met, whether in a pin reference, a link or its own record.
    template <class T>
    class WireMap {
    public:
        explicit WireMap(QVector<AbstractComponent*>& created)
            : created(created)
        {
        }

        T* wire(int index)
        {
            T*& slot = byIndex[index];
            if (!slot) {
                auto made = std::make_unique<T>(nullptr);
                created.append(made.get());
                slot = made.release();
            }
            return slot;
        }

    private:
        QHash<int, T*> byIndex;
        QVector<AbstractComponent*>& created;
    };

    using Handler = void (Impl::*)(Cursor&);
    using Handlers = QHash<qint32, Handler>;

    // A new item, listed among the created ones before anything else can fail.
    template <class T, class... Args>
    T* create(Args&&... args)
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        created.append(item.get());
        return item.release();
    }

    void readMessages(Handlers const& handlers);
    // Every wire was given its record, and nothing joins items of two scenes.
    void requireConsistentWires() const;
    void deleteCreated();

    // The scene registered under the index; an unregistered one makes the body unreadable.
    GraphicsScene* sceneAt(qint32 index) const;
    void registerScene(qint32 index, GraphicsScene* scene);
    // Where a terminal record puts its terminal: the position and the wire of its pin.
    struct TerminalPlace {
        qint32 x;
        qint32 y;
        qint32 wireIndex;
    };
    static TerminalPlace readTerminalPlace(Cursor& record);
    void placeTerminal(AbstractPinComponent* terminal, TerminalPlace const& place);
    void readPinReference(Cursor& record, AbstractBlockPin* pin);
    // Attaches the pin to the horizontal wire of the index; 0 leaves it unattached.
    void attach(AbstractPin* pin, qint32 wireIndex);
    template <class T>
    void readInternalPin(Cursor& record);
    template <class T>
    void readAddressItem(Cursor& record);
    template <class T>
    void readWire(Cursor& record, WireMap<T>& wires);

    void readHeader(Cursor& record);
    void readScene(Cursor& record);
    void readRootScene(Cursor& record);
    void readCompositeScene(Cursor& record, GraphicsScene* outer);
    void readElement(Cursor& record);
    void readConstant(Cursor& record);
    void readInputAddress(Cursor& record);
    void readOutputAddress(Cursor& record);
    void readHorWire(Cursor& record);
    void readVerWire(Cursor& record);
    void readWireLink(Cursor& record);
    void readCommentLabel(Cursor& record);
    void readInternalInput(Cursor& record);
    void readInternalOutput(Cursor& record);
    void readSceneName(Cursor& record);
    void readSceneDepth(Cursor& record);

    QByteArray const& body;
    GraphicsScene* const target;
    QHash<qint32, GraphicsScene*> scenes;
    bool rootRead = false;
    unsigned short deviceType = 0;
    unsigned short frameWidth = 0;
    unsigned short frameHeight = 0;
    QString compositeName;
    // The level of every scene index met so far, the root at 0, and the deepest of them.
    QHash<qint32, int> sceneLevels;
    int nestingDepth = 0;
    QVector<AbstractComponent*> created;
    QList<QByteArray> unknownBlocks;
    bool unknownDataSkipped = false;
    WireMap<HorWire> horWires{created};
    WireMap<VerWire> verWires{created};
    // Pairs of horizontal and vertical wire indices already joined.
    QSet<QPair<qint32, qint32>> links;
};

// Little-endian fields from a byte range that the reader may not leave: the whole body, or the
// payload of one message. Every read beyond the range throws `Kfd::ExceptionFileCorrupted`, and so
// does every count of entries that the rest of the range cannot hold, before anything is made for
// them.
class KfdReader::Impl::Cursor {
public:
    Cursor(char const* begin, char const* end);

    qint8 int8();
    quint8 uint8();
    quint16 uint16();
    qint32 int32();
    quint32 uint32();
    // An item's or wire's coordinate. One farther from the origin than
    // `KfdReader::farthestCoordinate` is refused, so that every sum an item forms from its position
    // fits int.
    qint32 coordinate();
    // A comment's width or height; one above `KfdReader::largestExtent` is refused.
    quint32 extent();
    // A length, then that many bytes: the UTF-8 text up to the first zero byte.
    QString string();
    // The next `length` bytes as a range of their own; this cursor continues after them.
    Cursor take(quint32 length);
    QByteArray rest();
    void skip(int length);
    // Refuses a negative count, and a count of entries of at least `entryBytes` bytes each that
    // the rest of the range cannot hold.
    void requireRoomFor(qint64 count, qint64 entryBytes) const;

private:
    char const* advance(qint64 length);

    char const* position;
    char const* const end;
};
