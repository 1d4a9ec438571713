#pragma once

#include "SimLastEval.h"

#include "cells/ValueCell.h"

#include <QHash>
#include <QList>
#include <QVector>

#include <memory>
#include <unordered_map>
#include <vector>

class AbstractBlock;
class AbstractPin;
class AbstractWire;
class Diagram;

// One simulation run as the user interface sees it. The simulator thread copies the stepping
// engine's state under its lock and writes it here afterwards, in the GUI thread, so that
// painting, labels and menus that read these cells never run under the lock. It also binds the
// diagram's nets, one record per net of every scene, to the simulator's nets.
class PublishedSimData {
public:
    explicit PublishedSimData(Diagram* diagram);
    ~PublishedSimData();
    PublishedSimData(PublishedSimData const&) = delete;
    PublishedSimData& operator=(PublishedSimData const&) = delete;

    // A tracked read.
    GraphicsScene* topScene() const;

    // Written by the simulator thread and its tables.
    // Every simulator net starts without a record.
    void resizeNetIndexTable(int count);
    // Two diagram nets that meet in one simulator net become one record.
    void bindWire(AbstractWire const* wire, int net);
    bool isNetIndexBound(int net) const;
    // The simulator net of the wire's record; 0 for none.
    int netIndexOfWire(AbstractWire const* wire) const;
    bool hasNet(AbstractWire const* wire) const;
    // The terminal writes a bit register, whose cell is the simulator net: it shows the 0 or 1
    // the register stores, while the rest of its net keeps the word the program holds there.
    void bindStoredRegister(AbstractPin const* terminal, int net);
    void setRomPercentage(unsigned int percent);
    void setRamPercentage(unsigned int percent);
    void setRunning(bool on);
    void setSimulatedTime(long long milliseconds);
    // One value per simulator net; throws `std::out_of_range` when a bound net has no value.
    void setNetValues(std::vector<unsigned short> const& values);
    // Marks the nets whose value differs from the one they had when the step or run began.
    void setLastEval(SimLastEval const& eval);
    // A step or run begins: the values are taken as start values and every mark is cleared.
    void clearLastEval();
    // The run was stopped: a fresh run's state, with the forced nets keeping their values.
    void reset();
    // The blocks in evaluation order get the numbers 1, 2, ...; composites not listed lose theirs.
    void applySimOrderNumbers(QVector<AbstractBlock const*> const& blocks);

    // Read for the user interface; tracked reads.
    SimLastEval lastEval() const;
    unsigned short netValue(AbstractWire const* wire) const;
    bool isNetForced(AbstractWire const* wire) const;
    bool hasNetChanged(AbstractWire const* wire) const;
    bool hasStoredRegister(AbstractPin const* terminal) const;
    unsigned short storedRegisterValue(AbstractPin const* terminal) const;
    QVector<AbstractWire*> netWires(AbstractWire const* wire) const;
    // The first wire of every forced net.
    QList<AbstractWire*> forcedNetWires() const;
    void forceNet(AbstractWire const* wire, unsigned short value);
    void unforceNet(AbstractWire const* wire);

    Cells::ValueCell<unsigned int> romPercentage{0};
    Cells::ValueCell<unsigned int> ramPercentage{0};
    Cells::ValueCell<bool> running{false};
    Cells::ValueCell<long long> simulatedTime{0};

private:
    // One net of the diagram.
    struct NetCells {
        QVector<AbstractWire*> wires;
        Cells::ValueCell<unsigned short> value{0};
        Cells::ValueCell<bool> forced{false};
        // The value at the stop of the last step or run differs from `startValue`.
        Cells::ValueCell<bool> changed{false};
        unsigned short startValue = 0;
        // 0: bound to no simulator net.
        unsigned int simNet = 0;
    };

    // The register cell a terminal of a bit register writes.
    struct StoredRegister {
        unsigned int simNet = 0;
        Cells::ValueCell<unsigned short> value{0};
    };

    NetCells* recordOf(AbstractWire const* wire) const;
    // The records that were not merged into another, in order.
    QVector<NetCells*> netRecordList() const;
    void takeStartValues();
    void clearChangedMarks();
    void markChangedNets();
    void zeroUnforcedValues();

    Diagram* const diagram;
    Cells::ValueCell<SimLastEval> lastEvalCell;
    // An entry is null once its record was merged into another.
    std::vector<std::unique_ptr<NetCells>> netRecords;
    QHash<AbstractWire const*, int> wireRecord;
    // Per simulator net, the index of its record; one not below the record count: not bound.
    std::vector<unsigned int> netIndexTable;
    std::unordered_map<AbstractPin const*, std::unique_ptr<StoredRegister>> storedRegisters;
};
