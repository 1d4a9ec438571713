#include "lgcykfd/model/KfdReader.h"

#include "lgcykfd/LegacyBodyStream.h"
#include "lgcykfd/LegacyKfdException.h"
#include "lgcykfd/V9RecordWriter.h"
#include "lgcykfd/model/CommentAlignment.h"
#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <QDataStream>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace LegacyKfd {

namespace {

// The least a label of a wire record takes: x, y and the length of its text.
constexpr qint64 minimumLabelBytes = 12;
// The header record: the device type and the two header values.
constexpr int headerBytes = 10;
// The transfer element, one input passed on to one output.
constexpr unsigned short transferElementType = 43;

class V9ModelReader {
public:
    V9ModelReader(QDataStream& stream, Composite* composite)
        : _stream(stream)
        , _device(stream.device())
        , _in(stream)
        , _composite(composite)
    {
    }

    // Frees what was made unless the reading came to its end.
    ~V9ModelReader()
    {
        if (!_done)
            deleteItems(_result.items);
    }

    KfdReader::Result read()
    {
        while (readRecord()) {
        }
        // Every writer starts a body with its header and its sheet size; a body without them
        // holds no diagram.
        if (_composite && (!_headerRead || !_sheetRead))
            throw ExceptionMalformedBody();
        _done = true;
        return _result;
    }

    unsigned short deviceType() const { return _result.deviceType; }

private:
    bool readRecord()
    {
        // Every writer ends a body with its end record: a body that stops before it, even between
        // two records, is cut short and would open as a part of the diagram.
        qint32 const id = _in.readInt32();
        if (id == qint32(V9RecordId::End))
            return false;
        quint32 const length = static_cast<quint32>(_in.readInt32());
        qint64 const start = _device->pos();
        readPayload(id, length);
        // A record read by its fields must end where its length says; otherwise every later
        // record would be read out of step (a body of another version, or a damaged one).
        if (_device->pos() - start != qint64(length))
            throw ExceptionMalformedBody();
        return true;
    }

    void readPayload(qint32 id, quint32 length)
    {
        // Without a sheet only the device type is wanted.
        if (!_composite) {
            readDeviceTypeOnly(id, length);
            return;
        }
        switch (static_cast<V9RecordId>(id)) {
        case V9RecordId::KeptBlock:
            _result.keptBlocks.append(readRaw(length));
            break;
        case V9RecordId::Header:
            readHeader();
            break;
        case V9RecordId::SheetSize:
            readSheetSize();
            break;
        case V9RecordId::Element:
            readElement();
            break;
        case V9RecordId::Constant:
            readTerminal(_composite->newConstant(), _result.items.constants);
            break;
        case V9RecordId::InputAddress:
            readTerminal(_composite->newInputAddress(), _result.items.inputAddresses);
            break;
        case V9RecordId::OutputAddress:
            readTerminal(_composite->newOutputAddress(), _result.items.outputAddresses);
            break;
        case V9RecordId::HorWire:
            readHorWire();
            break;
        case V9RecordId::VerWire:
            readVerWire();
            break;
        case V9RecordId::Junction:
            readJunction();
            break;
        case V9RecordId::Comment:
            readComment();
            break;
        default:
            _result.unknownRecords = true;
            skip(length);
            break;
        }
    }

    // The header is read within its record: a device type that fits the record counts, and a
    // record too short for the whole header is damage that ends the reading.
    void readDeviceTypeOnly(qint32 id, quint32 length)
    {
        if (id != qint32(V9RecordId::Header)) {
            skip(length);
            return;
        }
        QByteArray const header = readRaw(length);
        if (header.size() >= 2)
            _result.deviceType = qFromLittleEndian<quint16>(header.constData());
        if (header.size() < headerBytes)
            throw ExceptionMalformedBody();
    }

    void requireAvailable(quint64 bytes) const
    {
        if (bytes > static_cast<quint64>(_device->bytesAvailable()))
            throw ExceptionTruncatedBody();
    }

    QByteArray readRaw(quint32 length)
    {
        requireAvailable(length);
        QByteArray block(static_cast<int>(length), '\0');
        if (_stream.readRawData(block.data(), block.size()) != block.size())
            throw ExceptionTruncatedBody();
        return block;
    }

    void skip(quint32 length)
    {
        requireAvailable(length);
        _in.skip(static_cast<int>(length));
    }

    short readInt16() { return static_cast<short>(_in.readUInt16()); }

    // The model works out pin points, wire ends and label places in int from these; within the
    // limit every one of them is exact.
    int readCoordinate()
    {
        qint32 const value = _in.readInt32();
        if (value > KfdReader::coordinateLimit || value < -KfdReader::coordinateLimit)
            throw ExceptionMalformedBody();
        return value;
    }

    HorWire* horWire(int id)
    {
        auto found = _horWires.constFind(id);
        if (found != _horWires.constEnd())
            return found.value();
        std::unique_ptr<HorWire> wire(_composite->newHorWire());
        _result.items.horWires.append(wire.get());
        _horWires.insert(id, wire.get());
        return wire.release();
    }

    VerWire* verWire(int id)
    {
        auto found = _verWires.constFind(id);
        if (found != _verWires.constEnd())
            return found.value();
        std::unique_ptr<VerWire> wire(_composite->newVerWire());
        _result.items.verWires.append(wire.get());
        _verWires.insert(id, wire.get());
        return wire.release();
    }

    void readHeader()
    {
        _result.deviceType = static_cast<unsigned short>(readInt16());
        _result.headerValue1 = _in.readInt32();
        _result.headerValue2 = _in.readInt32();
        _headerRead = true;
    }

    void readSheetSize()
    {
        _in.readInt32();
        _result.width = static_cast<unsigned short>(_in.readInt32());
        _result.height = static_cast<unsigned short>(_in.readInt32());
        _sheetRead = true;
    }

    template <class Pin>
    void readPin(Pin* pin)
    {
        pin->setInverted(_in.readInt8() != 0);
        int const wireId = _in.readInt32();
        if (wireId != 0)
            pin->connect(horWire(wireId));
    }

    void readElement()
    {
        _in.readInt32();
        unsigned short const type = _in.readUInt16();
        int const inputCount = _in.readUInt8();
        int const outputCount = _in.readUInt8();
        // The pass joins a transfer element's input to its output and version 10 has no such
        // element: what other pins would mean could be kept by neither.
        if (type == transferElementType && (inputCount != 1 || outputCount != 1))
            throw ExceptionMalformedBody();
        short const width = readInt16();
        std::unique_ptr<Element> element(_composite->newElement(type, inputCount, outputCount, width));
        element->setIdNumber(_in.readUInt16());
        int const x = readCoordinate();
        int const y = readCoordinate();
        element->setPos(x, y);
        for (ElementIn* pin : element->inputs())
            readPin(pin);
        for (ElementOut* pin : element->outputs())
            readPin(pin);
        _result.items.elements.append(element.release());
    }

    template <class Terminal>
    void readTerminal(Terminal* made, List<Terminal*>& list)
    {
        std::unique_ptr<Terminal> terminal(made);
        _in.readInt32();
        unsigned int const dbId = static_cast<unsigned int>(_in.readInt32());
        unsigned short const value = _in.readUInt16();
        terminal->extra = _in.readInt8();
        int const x = readCoordinate();
        int const y = readCoordinate();
        terminal->setPos(x, y);
        setTerminalValue(terminal.get(), value);
        terminal->setDbId(dbId);
        int const wireId = _in.readInt32();
        if (wireId != 0)
            terminal->connect(horWire(wireId));
        list.append(terminal.release());
    }

    static void setTerminalValue(Constant* terminal, unsigned short value) { terminal->setValue(value); }
    static void setTerminalValue(InputAddress* terminal, unsigned short value) { terminal->setAddress(value); }
    static void setTerminalValue(OutputAddress* terminal, unsigned short value) { terminal->setAddress(value); }

    // A count no body can hold would create labels without end.
    int readLabelCount()
    {
        qint32 const count = _in.readInt32();
        if (count < 0)
            throw ExceptionMalformedBody();
        requireAvailable(static_cast<quint64>(count) * minimumLabelBytes);
        return count;
    }

    template <class Label, class Wire>
    void readLabels(Wire* wire, Label* (Composite::*newLabel)(), List<Label*>& list)
    {
        int const count = readLabelCount();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<Label> label((_composite->*newLabel)());
            label->setWire(wire);
            wire->addLabel(label.get());
            list.append(label.get());
            Label* const listed = label.release();
            int const x = readCoordinate();
            int const y = readCoordinate();
            listed->setPos(x, y);
            listed->setText(_in.readString());
        }
    }

    void readHorWire()
    {
        _in.readInt32();
        HorWire* const wire = horWire(_in.readInt32());
        wire->setY(readCoordinate());
        readLabels(wire, &Composite::newHorWireLabel, _result.items.horWireLabels);
    }

    void readVerWire()
    {
        _in.readInt32();
        VerWire* const wire = verWire(_in.readInt32());
        wire->setX(readCoordinate());
        readLabels(wire, &Composite::newVerWireLabel, _result.items.verWireLabels);
    }

    void readJunction()
    {
        HorWire* const hor = horWire(_in.readInt32());
        VerWire* const ver = verWire(_in.readInt32());
        // A pair is joined once, however many records name it: the edit pass would otherwise
        // merge the wire with itself and take it out of the diagram.
        List<HorWire*> const joined = ver->horWires();
        if (std::find(joined.begin(), joined.end(), hor) == joined.end())
            ver->connectWire(hor);
    }

    void readComment()
    {
        std::unique_ptr<CommentLabel> comment(_composite->newCommentLabel());
        _in.readInt32();
        int const x = readCoordinate();
        int const y = readCoordinate();
        comment->setPos(x, y);
        comment->setWidth(static_cast<unsigned int>(_in.readInt32()));
        comment->setHeight(static_cast<unsigned int>(_in.readInt32()));
        CommentLabelProperties properties;
        properties.fontPixelSize = _in.readInt32();
        properties.textColor = static_cast<unsigned int>(_in.readInt32());
        properties.outlineColor = static_cast<unsigned int>(_in.readInt32());
        properties.fillColor = static_cast<unsigned int>(_in.readInt32());
        properties.outline = _in.readInt8() != 0;
        properties.fill = _in.readInt8() != 0;
        int const horizontal = _in.readInt8();
        int const vertical = _in.readInt8();
        properties.alignment = alignmentFromCodes(horizontal, vertical);
        properties.text = _in.readString();
        properties.fontFamily = _in.readString();
        comment->setProperties(properties);
        _result.items.commentLabels.append(comment.release());
    }

    QDataStream& _stream;
    QIODevice* const _device;
    LegacyBodyStream _in;
    Composite* const _composite;
    QHash<int, HorWire*> _horWires;
    QHash<int, VerWire*> _verWires;
    KfdReader::Result _result;
    bool _headerRead = false;
    bool _sheetRead = false;
    bool _done = false;
};

} // namespace

KfdReader::Result KfdReader::read(QByteArray const& body, Composite* composite)
{
    QDataStream stream(body);
    return V9ModelReader(stream, composite).read();
}

unsigned short KfdReader::readDeviceType(QByteArray const& body)
{
    QDataStream stream(body);
    V9ModelReader reader(stream, nullptr);
    try {
        reader.read();
    } catch (Exception const&) {
    }
    return reader.deviceType();
}

} // namespace LegacyKfd
