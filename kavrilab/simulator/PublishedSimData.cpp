/*
 * Keeps one record of cells per diagram net and maps both wires and simulator nets to record
 * indices, so values that arrive by simulator net can be read by wire. The constructor collects
 * the records, then resizeNetIndexTable and bindWire tie them to the simulator, in that order,
 * because a net beyond the table is ignored. During a run, clearLastEval opens a step or run,
 * setNetValues delivers the result and setLastEval marks what changed. A reset returns the cells
 * to a stopped state but keeps the bindings and forces.
 */
#include "PublishedSimData.h"

#include "editor/Diagram.h"
#include "editor/EditorNetData.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractWire.h"
#include "items/Composite.h"
#include "items/Element.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// No record index reaches this value, so the readers' test against the record count also rejects
// unbound nets.
constexpr unsigned int publishedUnbound = std::numeric_limits<unsigned int>::max();

} // namespace

PublishedSimData::PublishedSimData(Diagram* diagram)
    : diagram(diagram)
{
    for (GraphicsScene const* scene : topScene()->sceneTree()) {
        EditorNetData const* nets = scene->netData();
        for (AbstractWire* first : nets->netFirstWires()) {
            auto record = std::make_unique<NetCells>();
            record->wires = nets->netWires(first);
            netRecords.push_back(std::move(record));
        }
    }
    for (std::size_t i = 0; i < netRecords.size(); ++i) {
        for (AbstractWire* wire : netRecords[i]->wires)
            wireRecord.insert(wire, static_cast<int>(i));
    }
}

PublishedSimData::~PublishedSimData() = default;

GraphicsScene* PublishedSimData::topScene() const
{
    return diagram->scene();
}

void PublishedSimData::resizeNetIndexTable(int count)
{
    // Only entries added by the resize get the unbound mark; entries already in the table keep
    // their record.
    netIndexTable.resize(static_cast<std::size_t>(count), publishedUnbound);
}

PublishedSimData::NetCells* PublishedSimData::recordOf(AbstractWire const* wire) const
{
    std::size_t const index = static_cast<std::size_t>(wireRecord.value(wire, 0));
    return index < netRecords.size() ? netRecords[index].get() : nullptr;
}

void PublishedSimData::bindWire(AbstractWire const* wire, int net)
{
    // Net 0 is the null net and never gets a record. An unknown wire has to be turned away here,
    // since the lookup below would give it 0, which is a valid record index.
    if (net <= 0 || static_cast<std::size_t>(net) >= netIndexTable.size() || !wireRecord.contains(wire))
        return;
    unsigned int const r = static_cast<unsigned int>(wireRecord.value(wire));
    unsigned int const b = netIndexTable[static_cast<std::size_t>(net)];
    if (!isNetIndexBound(net)) {
        // Several simulator nets can name one record; the table keeps them all, while simNet keeps
        // the last one bound here.
        netIndexTable[static_cast<std::size_t>(net)] = r;
        netRecords[r]->simNet = static_cast<unsigned int>(net);
        return;
    }
    if (b == r)
        return;
    // Two diagram nets meet in one simulator net: record r goes into record b, and every
    // simulator net that named r names b from now on.
    NetCells* absorbing = netRecords[b].get();
    // Say net 4 names record 0 and a wire of record 2 is bound to it: record 2's wires move to
    // record 0, and table entries of 2 become 0. Only the wires move, so a value or force set on
    // the absorbed record goes with it.
    for (AbstractWire* w : netRecords[r]->wires) {
        wireRecord.insert(w, static_cast<int>(b));
        absorbing->wires.append(w);
    }
    for (unsigned int& entry : netIndexTable) {
        if (entry == r)
            entry = b;
    }
    // The slot is emptied, not erased, so the indices held in wireRecord and the table stay right.
    netRecords[r].reset();
}

bool PublishedSimData::isNetIndexBound(int net) const
{
    if (net < 0 || static_cast<std::size_t>(net) >= netIndexTable.size())
        return false;
    unsigned int const r = netIndexTable[static_cast<std::size_t>(net)];
    return r < netRecords.size() && netRecords[r];
}

int PublishedSimData::netIndexOfWire(AbstractWire const* wire) const
{
    NetCells const* record = recordOf(wire);
    return record ? static_cast<int>(record->simNet) : 0;
}

bool PublishedSimData::hasNet(AbstractWire const* wire) const
{
    return wireRecord.contains(wire) && netIndexOfWire(wire) != 0;
}

void PublishedSimData::bindStoredRegister(AbstractPin const* terminal, int net)
{
    if (net <= 0 || static_cast<std::size_t>(net) >= netIndexTable.size())
        return;
    auto stored = std::make_unique<StoredRegister>();
    stored->simNet = static_cast<unsigned int>(net);
    storedRegisters[terminal] = std::move(stored);
}

void PublishedSimData::setRomPercentage(unsigned int percent)
{
    romPercentage.set(percent);
}

void PublishedSimData::setRamPercentage(unsigned int percent)
{
    ramPercentage.set(percent);
}

void PublishedSimData::setRunning(bool on)
{
    running.set(on);
}

void PublishedSimData::setSimulatedTime(long long milliseconds)
{
    simulatedTime.set(milliseconds);
}

// Nets are written in ascending order, so a bound net beyond the end of the values throws after
// lower nets have been updated. The forced flag is not consulted: a forced net takes the delivered
// value too.
void PublishedSimData::setNetValues(std::vector<unsigned short> const& values)
{
    // Net 0 is the library's null net.
    for (std::size_t i = 1; i < netIndexTable.size(); ++i) {
        unsigned int const r = netIndexTable[i];
        if (r < netRecords.size() && netRecords[r])
            netRecords[r]->value.set(values.at(i));
    }
    for (auto const& [terminal, stored] : storedRegisters)
        stored->value.set(values.at(stored->simNet));
}

void PublishedSimData::setLastEval(SimLastEval const& eval)
{
    lastEvalCell.set(eval);
    // Compares the values now in the cells, so setNetValues has to come first for the same stop.
    markChangedNets();
}

void PublishedSimData::clearLastEval()
{
    takeStartValues();
    lastEvalCell.set(SimLastEval());
    clearChangedMarks();
}

void PublishedSimData::reset()
{
    lastEvalCell.set(SimLastEval{topScene(), nullptr, nullptr});
    clearChangedMarks();
    running.set(false);
    simulatedTime.set(0);
    // Forced nets keep both value and flag. Start values stay as they were until clearLastEval
    // takes new ones.
    zeroUnforcedValues();
    // The library has cleared the register cells with every other net.
    for (auto const& [terminal, stored] : storedRegisters)
        stored->value.set(0);
}

void PublishedSimData::applySimOrderNumbers(QVector<AbstractBlock const*> const& blocks)
{
    QHash<AbstractBlock const*, ElementSimOrderNumber> numbers;
    // Numbers follow the position: {A, B, C} gives 1, 2, 3, and a block listed twice keeps the
    // later number.
    for (int k = 0; k < blocks.size(); ++k)
        numbers.insert(blocks[k], static_cast<ElementSimOrderNumber>(k + 1));
    for (GraphicsScene const* scene : topScene()->sceneTree()) {
        // An element that is not listed keeps the number it had, unlike a composite below.
        for (Element* element : scene->elementItems()) {
            auto const found = numbers.constFind(element);
            if (found != numbers.constEnd())
                element->setSimOrderNumber(found.value());
        }
        for (Composite* composite : scene->compositeItems()) {
            auto const found = numbers.constFind(composite);
            composite->setSimOrderNumber(found != numbers.constEnd()
                                             ? std::optional<ElementSimOrderNumber>(found.value())
                                             : std::nullopt);
        }
    }
}

SimLastEval PublishedSimData::lastEval() const
{
    return lastEvalCell.get();
}

unsigned short PublishedSimData::netValue(AbstractWire const* wire) const
{
    NetCells const* record = recordOf(wire);
    return record ? record->value.get() : 0;
}

bool PublishedSimData::isNetForced(AbstractWire const* wire) const
{
    NetCells const* record = recordOf(wire);
    return record && record->forced.get();
}

bool PublishedSimData::hasNetChanged(AbstractWire const* wire) const
{
    NetCells const* record = recordOf(wire);
    return record && record->changed.get();
}

bool PublishedSimData::hasStoredRegister(AbstractPin const* terminal) const
{
    return storedRegisters.count(terminal) != 0;
}

unsigned short PublishedSimData::storedRegisterValue(AbstractPin const* terminal) const
{
    auto const found = storedRegisters.find(terminal);
    return found != storedRegisters.end() ? found->second->value.get() : 0;
}

QVector<AbstractWire*> PublishedSimData::netWires(AbstractWire const* wire) const
{
    NetCells const* record = recordOf(wire);
    return record ? record->wires : QVector<AbstractWire*>();
}

QList<AbstractWire*> PublishedSimData::forcedNetWires() const
{
    QList<AbstractWire*> wires;
    for (NetCells* record : netRecordList()) {
        if (record->forced.get() && !record->wires.isEmpty())
            wires.append(record->wires.first());
    }
    return wires;
}

// Changes only the cells read by the user interface; nothing is passed on to the simulator here.
void PublishedSimData::forceNet(AbstractWire const* wire, unsigned short value)
{
    if (NetCells* record = recordOf(wire)) {
        record->forced.set(true);
        record->value.set(value);
    }
}

void PublishedSimData::unforceNet(AbstractWire const* wire)
{
    if (NetCells* record = recordOf(wire))
        record->forced.set(false);
}

QVector<PublishedSimData::NetCells*> PublishedSimData::netRecordList() const
{
    // The collected pointers hold only until a later bindWire merges one of the records away.
    QVector<NetCells*> list;
    for (auto const& record : netRecords) {
        if (record)
            list.append(record.get());
    }
    return list;
}

void PublishedSimData::takeStartValues()
{
    for (NetCells* record : netRecordList())
        record->startValue = record->value.get();
}

void PublishedSimData::clearChangedMarks()
{
    for (NetCells* record : netRecordList())
        record->changed.set(false);
}

void PublishedSimData::markChangedNets()
{
    for (NetCells* record : netRecordList()) {
        // Marks are only added here: from start value 5, a 7 marks the net, and a later 5 leaves
        // it marked until clearLastEval or reset.
        if (record->value.get() != record->startValue)
            record->changed.set(true);
    }
}

void PublishedSimData::zeroUnforcedValues()
{
    for (NetCells* record : netRecordList()) {
        if (!record->forced.get())
            record->value.set(0);
    }
}
