/*
 * Collects the calls of a body reader into flat lists of elements, terminals and wires that refer
 * to each other by index. `_data` holds the records to be written, and `_links` maps the body's
 * 16-bit ids to their indexes. Element and pin calls create records and note which point a pin
 * uses; wire calls then look up their points and attach pins, terminals or crossing wires. Wires
 * therefore have to come after the elements, points and names they use: a lookup sees only what
 * has been stored so far.
 */
#include "lgcykfd/BuilderData.h"

#include "lgcykfd/ElementTypeTable.h"

namespace LegacyKfd {

namespace {

// Pin rows lie 39 below an element's stored y and 26 apart.
double builderPinRow(BuilderData::Element const& element, int pin)
{
    // An element given at y 100 is stored at 61, so pin 0 lies at 61 + 39 = 100 and pin 1 at 126.
    return element.y + 39 + 26 * pin;
}

// A vertical wire that touches one horizontal wire at several points joins it once: a second
// junction of one pair would make the editing pass merge the wire with itself.
void builderJoin(BuilderData::VerWire& verWire, int horWire)
{
    if (!verWire.horWires.contains(horWire))
        verWire.horWires.append(horWire);
}

// The pointer leads into the map itself. A `std::map` keeps its entries in place while others are
// added, so the pointer holds until that entry is erased.
template <typename Map>
typename Map::mapped_type const* builderFind(Map const& map, unsigned short key)
{
    auto const found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

void BuilderData::reset(unsigned short width, unsigned short height)
{
    // Replacing the structs also brings back defaults such as device type 1, so the sheet size has
    // to be set after this.
    _data = Data();
    _links = Links();
    _data.sheetWidth = width;
    _data.sheetHeight = height;
}

void BuilderData::setDeviceType(unsigned short type)
{
    _data.deviceType = type;
}

void BuilderData::setHeaderValues(qint32 value1, qint32 value2)
{
    _data.headerValue1 = value1;
    _data.headerValue2 = value2;
}

// Sorts an item by its type: 0 is a constant, 0xFFFD an address, anything else a regular element.
// The pin calls choose their branch by the map that holds the id, so an item must be added before
// its pins.
void BuilderData::addElement(unsigned short id, unsigned short type, double x, double y)
{
    if (type == 0) {
        // The item starts with value 0 and database id 0; `setPinConstant` fills them in.
        _data.constants.push_back(Terminal{0, 0, x, y});
        _links.constantItems[id] = static_cast<int>(_data.constants.size()) - 1;
    } else if (type == 0xFFFD) {
        // The side of the address is not known yet, so only the position is kept and
        // `setPinAddress` makes the record.
        _links.addressItems[id] = QPointF(x, y);
    } else {
        Element element;
        element.id = id;
        element.type = type;
        element.inputs = inputCount(type);
        element.outputs = outputCount(type);
        element.width = elementWidth(type);
        // An x of 100 is stored as 113; a constant on an input pin is later placed at 113 - 13,
        // back at 100.
        element.x = x + 13;
        element.y = y - 39;
        _data.elements.push_back(element);
        _links.regularElements[id] = static_cast<int>(_data.elements.size()) - 1;
    }
}

// Records the inversion of a pin and its point. The point is resolved only when a horizontal wire
// names it in `attachPinPoint`; point 0 means that there is none.
void BuilderData::connectPin(
    unsigned short element, int pin, bool inverted, unsigned short /*linkBits*/, unsigned short point)
{
    if (int const* index = builderFind(_links.regularElements, element)) {
        Element& regular = _data.elements[static_cast<std::size_t>(*index)];
        PinNumber const number = pinNumber(regular.type, pin);
        if (inverted)
            (number.input ? regular.invertedInputs : regular.invertedOutputs).append(number.number);
        if (point != 0)
            (number.input ? _links.inputJoints : _links.outputJoints)[point] = PinJoint{*index, number.number};
    } else if (_links.addressItems.count(element) != 0) {
        if (point != 0)
            _links.addressJoints[point] = element;
    } else if (int const* constant = builderFind(_links.constantItems, element)) {
        if (point == 0)
            return;
        _links.constantJoints[point] = *constant;
        // Database id -1 serves as the inversion mark that `setPinConstant` reads, so this call
        // has to come before the one that gives the value.
        if (inverted)
            _data.constants[static_cast<std::size_t>(*constant)].databaseId = -1;
    }
}

// On a regular element this builds a constant, a short wire at the pin's row and the link between
// them. On a constant item it fills the record that `addElement` made.
void BuilderData::setPinConstant(unsigned short element, int pin, qint32 databaseId, unsigned short value)
{
    if (int const* index = builderFind(_links.regularElements, element)) {
        int const number = pinNumber(_data.elements[static_cast<std::size_t>(*index)].type, pin).number;
        int const wire = addPinWire(*index, number);
        // Take this reference only after `addPinWire`: the append may move the wires in memory.
        HorWire& horWire = _data.horWires[static_cast<std::size_t>(wire)];
        horWire.elementInputs.append(PinRef{*index, number});
        double const x = _data.elements[static_cast<std::size_t>(*index)].x - 13;
        _data.constants.push_back(Terminal{value, databaseId, x, horWire.y});
        horWire.constants.append(static_cast<int>(_data.constants.size()) - 1);
    } else if (_links.addressItems.count(element) != 0) {
        // A constant on an address item has no meaning in the format; old files that hold one
        // still open, without it.
        return;
    } else if (int const* constant = builderFind(_links.constantItems, element)) {
        Terminal& item = _data.constants[static_cast<std::size_t>(*constant)];
        // An inverted output recorded for the item turns its value into the logical negation.
        if (item.databaseId == -1) {
            // With the mark set, 0 becomes 1 and any other value, say 5, becomes 0. The id stays
            // -1 whatever the caller passed.
            value = value == 0 ? 1 : 0;
            databaseId = -1;
        }
        item.value = value;
        item.databaseId = databaseId;
    }
    // An element id that names nothing: the call is dropped.
}

void BuilderData::setPinConstantKind(unsigned short element, int pin, TypedConstantId databaseId, unsigned short value)
{
    setPinConstant(element, pin, static_cast<qint32>(databaseId), value);
}

// The value comes before the database id here, the reverse of `setPinConstant`. Both are integers,
// so swapped arguments would still compile.
void BuilderData::setPinConstantWithId(unsigned short element, int pin, unsigned short value, qint32 databaseId)
{
    setPinConstant(element, pin, databaseId, value);
}

void BuilderData::setPinAddress(
    unsigned short element, int pin, unsigned short address, qint32 databaseId, bool inverted)
{
    if (int const* index = builderFind(_links.regularElements, element)) {
        PinNumber const number = pinNumber(_data.elements[static_cast<std::size_t>(*index)].type, pin);
        // This reference stays valid to the end of the branch, because only the wire and address
        // lists grow in it.
        Element& regular = _data.elements[static_cast<std::size_t>(*index)];
        if (inverted)
            (number.input ? regular.invertedInputs : regular.invertedOutputs).append(number.number);
        int const wire = addPinWire(*index, number.number);
        HorWire& horWire = _data.horWires[static_cast<std::size_t>(wire)];
        if (number.input) {
            horWire.elementInputs.append(PinRef{*index, number.number});
            _data.inputAddresses.push_back(Terminal{address, databaseId, regular.x - 13, horWire.y});
            horWire.inputAddresses.append(static_cast<int>(_data.inputAddresses.size()) - 1);
        } else {
            horWire.elementOutputs.append(PinRef{*index, number.number});
            // The terminal stands 13 beyond the right edge: an element stored at x 113 with width
            // 260 has it at 386.
            double const x = regular.x + regular.width + 13;
            _data.outputAddresses.push_back(Terminal{address, databaseId, x, horWire.y});
            horWire.outputAddresses.append(static_cast<int>(_data.outputAddresses.size()) - 1);
        }
    } else if (QPointF const* item = builderFind(_links.addressItems, element)) {
        // Pin 0 or below makes an output address, a higher pin an input address. The index is
        // noted under the item's id so that `attachPinPoint` finds the record when a wire reaches
        // the item.
        if (pin <= 0) {
            _data.outputAddresses.push_back(Terminal{address, databaseId, item->x(), item->y()});
            _links.outputAddressOfItem[element] = static_cast<int>(_data.outputAddresses.size()) - 1;
        } else {
            _data.inputAddresses.push_back(Terminal{address, databaseId, item->x(), item->y()});
            _links.inputAddressOfItem[element] = static_cast<int>(_data.inputAddresses.size()) - 1;
        }
    } else if (int const* constant = builderFind(_links.constantItems, element)) {
        if (inverted)
            _data.constants[static_cast<std::size_t>(*constant)].databaseId = -1;
        Terminal const item = _data.constants[static_cast<std::size_t>(*constant)];
        // The constant and the address lie at the same position; a wire of their own at that y
        // links them.
        int const wire = appendHorWire(item.y);
        HorWire& horWire = _data.horWires[static_cast<std::size_t>(wire)];
        horWire.constants.append(*constant);
        _data.outputAddresses.push_back(Terminal{address, databaseId, item.x, item.y});
        horWire.outputAddresses.append(static_cast<int>(_data.outputAddresses.size()) - 1);
    }
}

// A point stored here ends a wire instead of joining two: both wire methods look for it before
// they look for a waiting wire.
void BuilderData::setPoint(unsigned short id, double x, double y)
{
    _links.freePoints[id] = QPointF(x, y);
}

void BuilderData::setName(unsigned short id, QString const& text)
{
    _links.names[id] = text;
}

void BuilderData::addWire(bool vertical, double x, double y, unsigned short nameId,
    QList<unsigned short> const& points, QList<QPointF> const& labelOffsets)
{
    // Labels of a wire whose name was never given show an empty text.
    QString const* name = builderFind(_links.names, nameId);
    // The text is copied into the labels, so a name stored after the wire would not reach them.
    QString const text = name ? *name : QString();
    if (vertical)
        addVerWire(x, y, text, points, labelOffsets);
    else
        addHorWire(x, y, text, points, labelOffsets);
}

void BuilderData::addComment(Comment const& comment)
{
    _data.comments.push_back(comment);
}

void BuilderData::markUnknownData()
{
    _unknownData = true;
}

// Turns a legacy pin index into an input or output number by trying each pin of the type. Type 37
// has one output, numbered first, then three inputs with the last one leading, so legacy pin 1
// gives input 2 and pin 2 gives input 0. An index that matches nothing gives -1, marked as an
// output.
BuilderData::PinNumber BuilderData::pinNumber(unsigned short type, int legacyPin)
{
    PinNumber number{-1, false};
    for (int input = 0; input < inputCount(type); ++input) {
        if (legacyInputIndex(type, input) == legacyPin)
            number = PinNumber{input, true};
    }
    for (int output = 0; output < outputCount(type); ++output) {
        if (legacyOutputIndex(type, output) == legacyPin)
            number = PinNumber{output, false};
    }
    return number;
}

int BuilderData::addPinWire(int element, int pin)
{
    return appendHorWire(builderPinRow(_data.elements[static_cast<std::size_t>(element)], pin));
}

// Callers keep the returned index, since a reference may not outlast the next append.
int BuilderData::appendHorWire(double y)
{
    HorWire wire;
    wire.y = y;
    _data.horWires.push_back(wire);
    return static_cast<int>(_data.horWires.size()) - 1;
}

int BuilderData::appendVerWire(double x)
{
    VerWire wire;
    wire.x = x;
    _data.verWires.push_back(wire);
    return static_cast<int>(_data.verWires.size()) - 1;
}

void BuilderData::addVerWire(double x, double y, QString const& text, QList<unsigned short> const& points,
    QList<QPointF> const& labelOffsets)
{
    int const wire = appendVerWire(x);
    for (QPointF const& offset : labelOffsets) {
        // With a text width of 40 the offset (10, 5) turns into (5, 50), so a wire at (100, 200)
        // gets its label at (108, 250).
        QPointF const rotated = rotateLabelOffset(labelTextWidth(text), offset);
        _data.verWires[static_cast<std::size_t>(wire)].labels.append(
            WireLabel{x + rotated.x() + 3, y + rotated.y(), text});
    }
    // Of two crossing wires the first leaves its index in a waiting map and the second makes the
    // junction, so horizontal and vertical wires may arrive in either order.
    for (unsigned short const point : points) {
        int const* waiting = builderFind(_links.waitingHorWires, point);
        QPointF const* free = builderFind(_links.freePoints, point);
        if (free) {
            // A bare horizontal wire at the point's y fixes this end. It is needed because
            // `VerWire` stores no y of its own.
            int const horWire = appendHorWire(free->y());
            _data.verWires[static_cast<std::size_t>(wire)].horWires.append(horWire);
        } else if (waiting) {
            builderJoin(_data.verWires[static_cast<std::size_t>(wire)], *waiting);
        } else {
            _links.waitingVerWires[point] = wire;
        }
    }
}

void BuilderData::addHorWire(double x, double y, QString const& text, QList<unsigned short> const& points,
    QList<QPointF> const& labelOffsets)
{
    int const wire = appendHorWire(y);
    for (QPointF const& offset : labelOffsets)
        _data.horWires[static_cast<std::size_t>(wire)].labels.append(
            WireLabel{x + offset.x(), y + offset.y() + 3, text});
    for (unsigned short const point : points) {
        // Pins come first: a point that belongs to a pin or an item is done here and takes no part
        // in the search for crossing wires.
        if (attachPinPoint(wire, point))
            continue;
        if (QPointF const* free = builderFind(_links.freePoints, point)) {
            // A free point at the wire's end becomes a zero-length vertical wire that fixes the end.
            int const verWire = appendVerWire(free->x());
            _data.verWires[static_cast<std::size_t>(verWire)].horWires.append(wire);
        } else if (int const* waiting = builderFind(_links.waitingVerWires, point)) {
            builderJoin(_data.verWires[static_cast<std::size_t>(*waiting)], wire);
        } else {
            _links.waitingHorWires[point] = wire;
        }
    }
}

// Address items take two steps, from point to item id and from item id to address record; the
// other joints hold record indexes directly.
bool BuilderData::attachPinPoint(int wire, unsigned short point)
{
    HorWire& horWire = _data.horWires[static_cast<std::size_t>(wire)];
    if (unsigned short const* item = builderFind(_links.addressJoints, point)) {
        // An address item that never received an address has nothing to attach.
        if (int const* input = builderFind(_links.inputAddressOfItem, *item))
            horWire.inputAddresses.append(*input);
        else if (int const* output = builderFind(_links.outputAddressOfItem, *item))
            horWire.outputAddresses.append(*output);
    } else if (PinJoint const* input = builderFind(_links.inputJoints, point)) {
        horWire.elementInputs.append(PinRef{input->element, input->pin});
    } else if (PinJoint const* output = builderFind(_links.outputJoints, point)) {
        horWire.elementOutputs.append(PinRef{output->element, output->pin});
    } else if (int const* constant = builderFind(_links.constantJoints, point)) {
        horWire.constants.append(*constant);
    } else {
        return false;
    }
    // Also reached for an address item without an address: its point is known, so the caller must
    // not leave the wire waiting for a crossing one.
    return true;
}

} // namespace LegacyKfd
