/*
 * Turns a diagram's single sheet into a sequence of typed records. The wires are numbered first,
 * because pins, terminals and junctions refer to them by number. Each record is then built by
 * streaming its fields into a shared payload and closing it with its record id. The field order
 * and widths must match what KfdReader reads, which rejects a record whose fields do not fill its
 * length.
 */
#include "lgcykfd/model/KfdWriter.h"

#include "lgcykfd/V9RecordWriter.h"
#include "lgcykfd/model/CommentAlignment.h"
#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/InputAddress.h"
#include "lgcykfd/model/OutputAddress.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <QHash>

namespace LegacyKfd {

namespace {

// The single sheet's id in every record that names one.
constexpr qint32 rootSheetId = 1;

// Numbers start at 1 because 0 means "no wire" to the reader. The size is taken before the
// insertion, so the first wire gets 1 and the second 2. Each wire must be listed once: a repeat
// would be renumbered without growing the table, and the next wire would share its number.
template <class Wire>
QHash<Wire const*, qint32> numberWires(List<Wire*> const& wires)
{
    QHash<Wire const*, qint32> ids;
    for (Wire* wire : wires)
        ids.insert(wire, ids.size() + 1);
    return ids;
}

class V9ModelWriter {
public:
    explicit V9ModelWriter(Diagram const* diagram)
        : _diagram(diagram)
        , _sheet(diagram->composite())
        , _horIds(numberWires(_sheet->horWires()))
        , _verIds(numberWires(_sheet->verWires()))
    {
    }

    QByteArray write()
    {
        // The helpers stream into this same payload, so each record must be closed before the next
        // one begins.
        QDataStream& out = _records.payload();
        out << qint16(_diagram->deviceType()) << qint32(_diagram->headerValue1()) << qint32(_diagram->headerValue2());
        _records.endRecord(V9RecordId::Header);
        out << rootSheetId << qint32(_sheet->width()) << qint32(_sheet->height());
        _records.endRecord(V9RecordId::SheetSize);
        // Pins and terminals may name a wire whose record comes later; the reader creates a wire
        // at the first mention of its number and fills in the rest when the record arrives.
        for (Element* element : _sheet->elements())
            writeElement(element);
        for (Constant* constant : _sheet->constants())
            writeTerminal(constant, constant->value(), V9RecordId::Constant);
        for (InputAddress* address : _sheet->inputAddresses())
            writeTerminal(address, address->address(), V9RecordId::InputAddress);
        for (OutputAddress* address : _sheet->outputAddresses())
            writeTerminal(address, address->address(), V9RecordId::OutputAddress);
        for (HorWire* wire : _sheet->horWires())
            writeWire(wire, wire->y(), id(wire), V9RecordId::HorWire);
        for (VerWire* wire : _sheet->verWires())
            writeWire(wire, wire->x(), id(wire), V9RecordId::VerWire);
        for (CommentLabel* comment : _sheet->commentLabels())
            writeComment(comment);
        // Walking from the horizontal side alone writes a crossing once. The two kinds are
        // numbered separately, so horizontal wire 1 joined to the first two vertical wires gives
        // the pairs 1, 1 and 1, 2.
        for (HorWire* wire : _sheet->horWires()) {
            for (VerWire* joined : wire->verWires()) {
                out << id(wire) << id(joined);
                _records.endRecord(V9RecordId::Junction);
            }
        }
        // Raw writing adds no length prefix to the payload, as streaming the QByteArray would, so
        // a kept block is read back byte for byte.
        for (QByteArray const& block : _diagram->unknownBlocks()) {
            out.writeRawData(block.constData(), block.size());
            _records.endRecord(V9RecordId::KeptBlock);
        }
        return _records.finish();
    }

private:
    // 0 for no wire and for a wire outside the sheet's lists.
    qint32 id(HorWire const* wire) const { return _horIds.value(wire, 0); }
    qint32 id(VerWire const* wire) const { return _verIds.value(wire, 0); }

    // Each pin takes five bytes, an inversion flag and a wire number, so two inputs and one output
    // end the element record with 15 bytes.
    template <class Pin>
    void writePins(List<Pin*> const& pins)
    {
        for (Pin* pin : pins)
            _records.payload() << qint8(pin->isInverted() ? 1 : 0) << id(pin->wire());
    }

    void writeElement(Element const* element)
    {
        // The counts go ahead of the pins so that the reader can create the element before
        // connecting them. Each count has one byte, which holds up to 255.
        List<ElementIn*> const inputs = element->inputs();
        List<ElementOut*> const outputs = element->outputs();
        _records.payload() << rootSheetId << quint16(element->type()) << quint8(inputs.size())
                           << quint8(outputs.size()) << qint16(element->width()) << quint16(element->idNumber())
                           << qint32(element->x()) << qint32(element->y());
        writePins(inputs);
        writePins(outputs);
        _records.endRecord(V9RecordId::Element);
    }

    // The caller passes the value because constants and addresses keep it under different getters.
    template <class Terminal>
    void writeTerminal(Terminal const* terminal, unsigned short value, V9RecordId record)
    {
        _records.payload() << rootSheetId << quint32(terminal->dbId()) << quint16(value) << qint8(terminal->extra)
                           << qint32(terminal->x()) << qint32(terminal->y()) << id(terminal->wire());
        _records.endRecord(record);
    }

    // The position is y for a horizontal wire and x for a vertical one. A vertical wire at x 120
    // without labels is written as sheet id, wire number, 120, 0.
    template <class Wire>
    void writeWire(Wire const* wire, int position, qint32 wireId, V9RecordId record)
    {
        auto const labels = wire->labels();
        _records.payload() << rootSheetId << wireId << qint32(position) << qint32(labels.size());
        for (auto* label : labels) {
            _records.payload() << qint32(label->x()) << qint32(label->y());
            _records.writeString(label->text());
        }
        _records.endRecord(record);
    }

    void writeComment(CommentLabel const* comment)
    {
        CommentLabelProperties const properties = comment->properties();
        _records.payload() << rootSheetId << qint32(comment->x()) << qint32(comment->y()) << quint32(comment->width())
                           << quint32(comment->height()) << qint32(properties.fontPixelSize)
                           << quint32(properties.textColor) << quint32(properties.outlineColor)
                           << quint32(properties.fillColor) << qint8(properties.outline ? 1 : 0)
                           << qint8(properties.fill ? 1 : 0) << qint8(horizontalCode(properties.alignment))
                           << qint8(verticalCode(properties.alignment));
        // The two strings vary in length and come last, text before font family, as the reader
        // expects.
        _records.writeString(properties.text);
        _records.writeString(properties.fontFamily);
        _records.endRecord(V9RecordId::Comment);
    }

    // The order of these members matters: the numbering in the constructor reads _sheet, which
    // must be initialised before both tables.
    Diagram const* const _diagram;
    Composite const* const _sheet;
    QHash<HorWire const*, qint32> const _horIds;
    QHash<VerWire const*, qint32> const _verIds;
    V9RecordWriter _records;
};

} // namespace

QByteArray KfdWriter::write(Diagram const* diagram)
{
    return V9ModelWriter(diagram).write();
}

} // namespace LegacyKfd
