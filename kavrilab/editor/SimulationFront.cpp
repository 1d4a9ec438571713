/*
 * Answers for a diagram that has no simulation. Queries about a run, watchpoints or forced nets
 * give false or null, and the calls that would clear them do nothing. The breakpoints are the one
 * state kept here, in a single cell.
 */
#include "SimulationFront.h"

#include "items/AbstractBlock.h"

SimulationFront::~SimulationFront() = default;

bool SimulationFront::sim() const
{
    return false;
}

bool SimulationFront::isRunning() const
{
    return false;
}

AbstractBlock const* SimulationFront::lastEvalBlock() const
{
    return nullptr;
}

GraphicsScene* SimulationFront::lastEvalScene() const
{
    return nullptr;
}

void SimulationFront::setBreakpoint(AbstractBlock const* block, bool on)
{
    // Works on a copy and stores it once. Setting a breakpoint twice or removing an absent one
    // leaves the same set.
    QSet<quint64> set = breakpoints.get();
    if (on)
        set.insert(block->serialNumber());
    else
        set.remove(block->serialNumber());
    breakpoints.set(set);
}

bool SimulationFront::isBreakpoint(AbstractBlock const* block) const
{
    return breakpoints.get().contains(block->serialNumber());
}

bool SimulationFront::hasBreakpoints() const
{
    return !breakpoints.get().isEmpty();
}

void SimulationFront::removeAllBreakpoints()
{
    breakpoints.set(QSet<quint64>());
}

bool SimulationFront::hasWatchpoints() const
{
    return false;
}

void SimulationFront::removeAllWatchpoints() {}

bool SimulationFront::hasForcedNets() const
{
    return false;
}

void SimulationFront::unforceAllNets() {}
