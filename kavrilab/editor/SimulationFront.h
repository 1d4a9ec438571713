#pragma once

#include "cells/ValueCell.h"

#include <QSet>
#include <QtGlobal>

class AbstractBlock;
class GraphicsScene;

// What the editor asks of a diagram's simulation. The simulation manager answers for a diagram it
// can simulate; this plain front, for a diagram without one, never has a run. Breakpoints belong
// to the diagram, not to a run, so every front keeps them.
class SimulationFront {
public:
    SimulationFront() = default;
    SimulationFront(SimulationFront const&) = delete;
    SimulationFront& operator=(SimulationFront const&) = delete;
    virtual ~SimulationFront();

    // True while a simulation run exists; a tracked read.
    virtual bool sim() const;
    // True while the run executes freely, false while halted or without a run; a tracked read.
    virtual bool isRunning() const;
    // The block at which the last step or run stopped, or null; a tracked read.
    virtual AbstractBlock const* lastEvalBlock() const;
    // The scene of that block, or null; a tracked read.
    virtual GraphicsScene* lastEvalScene() const;

    virtual void setBreakpoint(AbstractBlock const* block, bool on);
    // A tracked read.
    bool isBreakpoint(AbstractBlock const* block) const;
    // Tracked reads.
    bool hasBreakpoints() const;
    void removeAllBreakpoints();
    // Watch points and forced values belong to a run; a front without runs has none.
    virtual bool hasWatchpoints() const;
    virtual void removeAllWatchpoints();
    virtual bool hasForcedNets() const;
    virtual void unforceAllNets();

private:
    // Block serial numbers, which are never reused, rather than addresses, which are.
    Cells::ValueCell<QSet<quint64>> breakpoints;
};
