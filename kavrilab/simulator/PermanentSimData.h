#pragma once

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QSet>

#include <cstdint>
#include <functional>

class AbstractBlock;
class AbstractWire;

// What the simulator front of one diagram window keeps from one run to the next: the run options
// and the user's breakpoints and watch points. Blocks and wires are named by their serial
// numbers, which are never reused: an address may pass to a later item once the block or wire it
// named is deleted, a serial number cannot. GUI thread only.
class PermanentSimData {
public:
    using Serials = QSet<std::uint64_t>;
    // A watched net: the serial numbers of all its wires.
    using Net = Serials;
    using Nets = QSet<Net>;

    PermanentSimData();
    PermanentSimData(PermanentSimData const&) = delete;
    PermanentSimData& operator=(PermanentSimData const&) = delete;

    // Tracked reads.
    Serials breakpoints() const;
    bool isBreakpoint(AbstractBlock const* block) const;
    // Notifies only on a change.
    void setBreakpoint(AbstractBlock const* block, bool on);
    void setBreakpoints(Serials const& blocks);

    Nets watchpoints() const;
    bool isWatchpoint(AbstractWire const* wire) const;
    void addWatchpoint(Net const& net);
    // Every stored net that holds the wire goes.
    void removeWatchpoint(AbstractWire const* wire);
    void removeWatchpointsIf(std::function<bool(Net const&)> predicate);
    void setWatchpoints(Nets const& nets);

    // Simulated milliseconds per program cycle outside real time, and per step.
    Cells::ValueCell<unsigned short> stepInterval{1};
    Cells::ValueCell<bool> realtime{true};
    // The view scrolls to the element where a step or run stopped.
    Cells::ValueCell<bool> ensureVisible{true};

private:
    Cells::ValueCell<Serials> breakpointSet;
    Cells::ValueCell<Nets> watchpointSet;
    // The union of the watched nets, which every painted wire asks about.
    Cells::FormulaCell<Serials> watchedWireSet;
};
