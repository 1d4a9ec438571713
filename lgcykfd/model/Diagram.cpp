/*
 * Holds all data of one file behind a single cell, fills it from an empty sheet or a read body,
 * and removes pass-through elements. Loading builds a complete replacement before putting it into
 * the cell, through which the sheet, undo stack and header values are read. Removal works on the
 * current sheet: an element is tested, the wires on its first pins are joined, and a command then
 * deletes it.
 */
#include "lgcykfd/model/Diagram.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementGroups.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/ItemLists.h"
#include "lgcykfd/model/KfdReader.h"
#include "lgcykfd/model/KfdWriter.h"
#include "lgcykfd/model/UndoContext.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/commands/DeletingCommand.h"
#include "lgcykfd/model/commands/SubnetQueries.h"
#include "lgcykfd/model/commands/WiringState.h"

namespace LegacyKfd {

namespace {

// The sheet of a new diagram.
constexpr unsigned short newSheetWidth = 3000;
constexpr unsigned short newSheetHeight = 2000;

// The transfer element, which the newer format no longer has as an element.
constexpr unsigned short transferElementType = 43;

} // namespace

// Defined where Composite is a complete type, which destroying the unique_ptr to it requires.
Diagram::FileData::FileData() = default;
Diagram::FileData::~FileData() = default;

Diagram::Diagram()
    : _netData(std::make_unique<EditorNetData>(this))
    , _undoContext(std::make_unique<UndoContext>(this))
    , _wiringState(std::make_unique<WiringState>(this))
{
    // The reads below dereference the cell without a null check, so it must hold file data before
    // the constructor returns.
    _fileData.reset(makeFileData(1).release());
}

// The file-data cell is the last member, so it goes first, while the net data that its readers
// may have asked is still there.
Diagram::~Diagram() = default;

std::unique_ptr<Diagram::FileData> Diagram::makeFileData(unsigned short deviceType)
{
    auto data = std::make_unique<FileData>();
    data->deviceType = static_cast<short>(deviceType);
    data->root = std::make_unique<Composite>(this);
    data->root->setWidth(newSheetWidth);
    data->root->setHeight(newSheetHeight);
    return data;
}

std::unique_ptr<Diagram::FileData> Diagram::readFileData(QByteArray const& body)
{
    auto data = std::make_unique<FileData>();
    // The items are made for this new root, since composite() still returns the previous sheet
    // until load swaps the data.
    data->root = std::make_unique<Composite>(this);
    KfdReader::Result const result = KfdReader::read(body, data->root.get());
    attachItems(result.items);
    data->root->setWidth(result.width);
    data->root->setHeight(result.height);
    data->deviceType = static_cast<short>(result.deviceType);
    data->headerValue1 = result.headerValue1;
    data->headerValue2 = result.headerValue2;
    data->rawBlocks = result.keptBlocks;
    return data;
}

void Diagram::load(QByteArray const& body)
{
    // The body is read in full before reset is called, so an exception from the reader leaves the
    // cell as it was.
    _fileData.reset(readFileData(body).release());
}

QByteArray Diagram::toByteArray() const
{
    return KfdWriter::write(this);
}

void Diagram::removePassThroughElements()
{
    // The groups come from the sheet as loaded; the names are read as the joins leave them.
    ElementGroups groups(composite()->elements(), *_netData);
    // elements() returns the list by value, so deleting an element inside the loop does not
    // disturb the walk.
    for (Element* element : composite()->elements()) {
        if (!isPassThrough(element, groups))
            continue;
        // The wires are found through the element's pins, so the join comes before the deletion.
        joinPinWires(element->inputs().first(), element->outputs().first());
        deleteElement(element);
    }
}

bool Diagram::isPassThrough(Element* element, ElementGroups& groups) const
{
    if (element->type() != transferElementType)
        return false;
    // The reader refuses a transfer element without an input or an output; one made on the sheet
    // otherwise stays as it is.
    if (element->inputs().isEmpty() || element->outputs().isEmpty())
        return false;
    ElementIn* const input = element->inputs().first();
    ElementOut* const output = element->outputs().first();
    if (input->isInverted() || output->isInverted())
        return false;
    if (groups.isInLoopedGroup(element))
        return false;
    HorWire* const inputWire = input->wire();
    HorWire* const outputWire = output->wire();
    // A pin without a wire brings no name conflict, and an unnamed net may join any other. With
    // names A and B the element stays; with A and A, or A and an empty name, it can go.
    if (inputWire && outputWire) {
        QString const inputName = netName(inputWire);
        if (!inputName.isEmpty()) {
            QString const outputName = netName(outputWire);
            if (!outputName.isEmpty() && inputName != outputName)
                return false;
        }
    }
    return true;
}

void Diagram::joinPinWires(ElementIn* input, ElementOut* output)
{
    HorWire* const inputWire = input->wire();
    HorWire* const outputWire = output->wire();
    if (!inputWire || !outputWire)
        return;
    VerWire* const start = inputWire->composite()->newVerWire();
    start->addToComposite();
    start->connectWire(inputWire);
    _wiringState->start(inputWire, start);
    _wiringState->moveTo(output->x(), output->y());
    _wiringState->connect(outputWire);
    _wiringState->finish();
}

void Diagram::deleteElement(Element* element)
{
    ItemLists items;
    items.elements.append(element);
    auto command = std::make_unique<DeletingCommand>(items);
    undoStack()->push(command.get());
    // The stack owns the command once it is pushed, so the unique_ptr gives it up without deleting
    // it.
    command.release();
}

// The sheet belongs to the file data current at the call, so fetch it again after a load instead
// of keeping the pointer.
Composite* Diagram::composite() const
{
    return _fileData.get()->root.get();
}

UndoStack* Diagram::undoStack() const
{
    return &_fileData.get()->undoStack;
}

short Diagram::deviceType() const
{
    return _fileData.get()->deviceType;
}

int Diagram::headerValue1() const
{
    return _fileData.get()->headerValue1;
}

int Diagram::headerValue2() const
{
    return _fileData.get()->headerValue2;
}

QList<QByteArray> Diagram::unknownBlocks() const
{
    return _fileData.get()->rawBlocks;
}

} // namespace LegacyKfd
