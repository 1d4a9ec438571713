/*
 * Writes the collected records as a version-9 body, in which wire numbers instead of points tie
 * the diagram together. `toV9` hands a new writer to `writeMessages`, which emits the records
 * group by group: helpers stream fields into the payload, and `endRecord` closes it with the
 * record's id. Pins and terminals carry the number of their horizontal wire, which `V9WireIds`
 * works out from the wire lists beforehand. A wire's number is its list index plus one wherever it
 * appears, so these places have to change together.
 */
#include "lgcykfd/BuilderData.h"

#include "lgcykfd/LegacyKfdException.h"
#include "lgcykfd/V9RecordWriter.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace LegacyKfd {

namespace {

// The root sheet; a converted diagram has no other.
qint32 const v9SheetId = 1;

// Coordinates are written as the nearest multiple of the grid step 13, halves away from zero.
qint32 v9Coordinate(double value)
{
    // For example, 100 / 13 is about 7.7 and gives 8 * 13 = 104; 6.5 gives 13 and -6.5 gives -13.
    double const rounded = std::round(value / 13) * 13;
    // The test is negated so that NaN, which fails both comparisons, throws as well. It has to
    // precede the cast, because converting a double outside the range of `qint32` is undefined
    // behaviour.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw ExceptionMalformedBody();
    return static_cast<qint32>(rounded);
}

// The horizontal wire that takes each pin and terminal: the first in list order, 0 for none. The
// wires are numbered 1, 2, 3 ... in list order.
class V9WireIds {
public:
    explicit V9WireIds(BuilderData::Data const& data)
    {
        // List order decides which wire wins: a constant held by the wires at indexes 2 and 5 gets
        // number 3. The short wires of pin constants and addresses are added with the elements,
        // ahead of the drawn wires, so a pin that has both refers to its short wire.
        for (std::size_t index = 0; index < data.horWires.size(); ++index) {
            BuilderData::HorWire const& wire = data.horWires[index];
            qint32 const id = static_cast<qint32>(index) + 1;
            for (BuilderData::PinRef const& pin : wire.elementInputs)
                _inputs.emplace(std::make_pair(pin.element, pin.pin), id);
            for (BuilderData::PinRef const& pin : wire.elementOutputs)
                _outputs.emplace(std::make_pair(pin.element, pin.pin), id);
            for (int const constant : wire.constants)
                _constants.emplace(constant, id);
            for (int const address : wire.inputAddresses)
                _inAddresses.emplace(address, id);
            for (int const address : wire.outputAddresses)
                _outAddresses.emplace(address, id);
        }
    }

    qint32 inputWireId(int element, int input) const { return find(_inputs, std::make_pair(element, input)); }
    qint32 outputWireId(int element, int output) const { return find(_outputs, std::make_pair(element, output)); }
    qint32 constantWireId(int index) const { return find(_constants, index); }
    qint32 inAddressWireId(int index) const { return find(_inAddresses, index); }
    qint32 outAddressWireId(int index) const { return find(_outAddresses, index); }

private:
    template <typename Key>
    static qint32 find(std::map<Key, qint32> const& ids, Key const& key)
    {
        auto const found = ids.find(key);
        return found == ids.end() ? 0 : found->second;
    }

    // `emplace` keeps the first wire that takes an item.
    std::map<std::pair<int, int>, qint32> _inputs;
    std::map<std::pair<int, int>, qint32> _outputs;
    std::map<int, qint32> _constants;
    std::map<int, qint32> _inAddresses;
    std::map<int, qint32> _outAddresses;
};

// Leaves the record open for `writeMessages` to end. The casts set how many bytes `QDataStream`
// writes, so changing one shifts whatever follows in the record.
void writeElement(V9RecordWriter& writer, BuilderData::Data const& data, V9WireIds const& wireIds, unsigned int index)
{
    BuilderData::Element const& element = data.elements[index];
    QDataStream& out = writer.payload();
    // An id above 32767 keeps its 16 bits in the signed field: 40000 goes out as -25536.
    out << v9SheetId << static_cast<qint16>(element.type) << static_cast<quint8>(element.inputs)
        << static_cast<quint8>(element.outputs) << static_cast<qint16>(element.width)
        << static_cast<qint16>(element.id) << v9Coordinate(element.x) << v9Coordinate(element.y);
    int const elementIndex = static_cast<int>(index);
    // Each pin gives a pair of inversion flag and wire number, inputs before outputs, as many as
    // the counts written above. Type 37 has three inputs and one output, so four pairs. The
    // numbers are those of `pinNumber`, not legacy pin indexes.
    for (int input = 0; input < element.inputs; ++input)
        out << static_cast<qint8>(element.invertedInputs.contains(input) ? 1 : 0)
            << wireIds.inputWireId(elementIndex, input);
    for (int output = 0; output < element.outputs; ++output)
        out << static_cast<qint8>(element.invertedOutputs.contains(output) ? 1 : 0)
            << wireIds.outputWireId(elementIndex, output);
}

// Constants and both kinds of address share this layout, so the record id alone tells them apart.
// Unlike `writeElement`, this ends its record.
void writeTerminal(V9RecordWriter& writer, BuilderData::Terminal const& terminal, qint32 wireId, V9RecordId id)
{
    writer.payload() << v9SheetId << terminal.databaseId << static_cast<qint16>(terminal.value) << qint8(0)
                     << v9Coordinate(terminal.x) << v9Coordinate(terminal.y) << wireId;
    writer.endRecord(id);
}

// The count goes first because the list has no end mark. The labels are part of the wire record in
// progress, which the caller ends.
void writeLabels(V9RecordWriter& writer, QList<BuilderData::WireLabel> const& labels)
{
    writer.payload() << static_cast<qint32>(labels.size());
    for (BuilderData::WireLabel const& label : labels) {
        writer.payload() << v9Coordinate(label.x) << v9Coordinate(label.y);
        writer.writeString(label.text);
    }
}

// The first flag found wins, and without a horizontal flag the code is 1, as for left.
// `Qt::AlignCenter` holds both centre flags and gives 2 here and in `verticalAlignmentCode`.
qint8 horizontalAlignmentCode(int alignment)
{
    if (alignment & Qt::AlignLeft)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignRight)
        return 3;
    return 1;
}

// Without a vertical flag the code is 1, as for top. `Qt::AlignRight | Qt::AlignBottom` gives 3
// from both functions.
qint8 verticalAlignmentCode(int alignment)
{
    if (alignment & Qt::AlignTop)
        return 1;
    if (alignment & Qt::AlignVCenter)
        return 2;
    if (alignment & Qt::AlignBottom)
        return 3;
    return 1;
}

void writeComment(V9RecordWriter& writer, BuilderData::Comment const& comment)
{
    // Only the position is put on the grid; width and height go out as stored.
    writer.payload() << v9SheetId << v9Coordinate(comment.x) << v9Coordinate(comment.y) << comment.width
                     << comment.height << comment.fontSize << comment.textColour << comment.frameLineColour
                     << comment.backgroundColour << static_cast<qint8>(comment.frameLineEnabled ? 1 : 0)
                     << static_cast<qint8>(comment.backgroundEnabled ? 1 : 0)
                     << horizontalAlignmentCode(comment.alignment) << verticalAlignmentCode(comment.alignment);
    writer.writeString(comment.text);
    writer.writeString(comment.fontFamily);
    writer.endRecord(V9RecordId::Comment);
}

void writeMessages(V9RecordWriter& writer, BuilderData::Data const& data)
{
    writer.payload() << static_cast<qint16>(data.deviceType) << data.headerValue1 << data.headerValue2;
    writer.endRecord(V9RecordId::Header);
    writer.payload() << v9SheetId << static_cast<qint32>(data.sheetWidth) << static_cast<qint32>(data.sheetHeight);
    writer.endRecord(V9RecordId::SheetSize);

    // Built from the finished wire lists up front, because elements and terminals are written
    // before the wires they name.
    V9WireIds const wireIds(data);
    for (std::size_t index = 0; index < data.elements.size(); ++index) {
        writeElement(writer, data, wireIds, static_cast<unsigned int>(index));
        writer.endRecord(V9RecordId::Element);
    }
    // Each terminal list counts from 0 on its own, so each needs its own lookup: constant 0 and
    // input address 0 are different items.
    for (std::size_t index = 0; index < data.constants.size(); ++index)
        writeTerminal(writer, data.constants[index], wireIds.constantWireId(static_cast<int>(index)),
            V9RecordId::Constant);
    for (std::size_t index = 0; index < data.inputAddresses.size(); ++index)
        writeTerminal(writer, data.inputAddresses[index], wireIds.inAddressWireId(static_cast<int>(index)),
            V9RecordId::InputAddress);
    for (std::size_t index = 0; index < data.outputAddresses.size(); ++index)
        writeTerminal(writer, data.outputAddresses[index], wireIds.outAddressWireId(static_cast<int>(index)),
            V9RecordId::OutputAddress);
    for (std::size_t index = 0; index < data.horWires.size(); ++index) {
        writer.payload() << v9SheetId << static_cast<qint32>(index + 1) << v9Coordinate(data.horWires[index].y);
        writeLabels(writer, data.horWires[index].labels);
        writer.endRecord(V9RecordId::HorWire);
    }
    // Vertical wires have their own numbering from 1, so a horizontal and a vertical wire can
    // share a number.
    for (std::size_t index = 0; index < data.verWires.size(); ++index) {
        writer.payload() << v9SheetId << static_cast<qint32>(index + 1) << v9Coordinate(data.verWires[index].x);
        writeLabels(writer, data.verWires[index].labels);
        writer.endRecord(V9RecordId::VerWire);
    }
    for (BuilderData::Comment const& comment : data.comments)
        writeComment(writer, comment);
    // Junctions follow the records of both wires they name. Horizontal index 4 on vertical index 0
    // is written as 5, then 1.
    for (std::size_t index = 0; index < data.verWires.size(); ++index) {
        for (int const horWire : data.verWires[index].horWires) {
            writer.payload() << static_cast<qint32>(horWire + 1) << static_cast<qint32>(index + 1);
            writer.endRecord(V9RecordId::Junction);
        }
    }
}

} // namespace

// The writer is local, so a coordinate that throws leaves no partial body behind and `_data`
// unchanged.
QByteArray BuilderData::toV9() const
{
    V9RecordWriter writer;
    writeMessages(writer, _data);
    return writer.finish();
}

} // namespace LegacyKfd
