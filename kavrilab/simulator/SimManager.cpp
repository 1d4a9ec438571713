/*
 * Switches one diagram between having a run and having none, and keeps what must outlast a run in
 * a separate permanent store. `createSim` copies the stored step interval, realtime flag,
 * breakpoints and watch points into the new run; while a run exists, changes to them go both to
 * the store and to the run's thread. Questions about the run read its published state and answer
 * false, 0 or null when the cell holds no run. `attach` has to come before `createSim` and
 * whatever else walks the scenes, as the diagram pointer is null until then.
 */
#include "SimManager.h"

#include "PermanentSimData.h"
#include "SimulatorNetLabels.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractBlock.h"
#include "items/AbstractPin.h"
#include "items/AbstractWire.h"
#include "items/HorWire.h"

#include <QTemporaryFile>

namespace {

// Turns wires into the form in which the permanent data stores a watched net. Serial numbers can
// be looked up again in a later run, which `removeInvalidWatchpoints` does.
PermanentSimData::Net simManagerSerials(QVector<AbstractWire*> const& wires)
{
    PermanentSimData::Net net;
    for (AbstractWire const* wire : wires)
        net.insert(wire->serialNumber());
    return net;
}

} // namespace

// The thread is given the address of `published`, so `published` must be declared before it:
// members are built in that order and destroyed in reverse, and the state outlives the thread that
// uses it.
SimManager::Sim::Sim(Diagram* diagram, QString const& path, LowLevelSimulator::Options options)
    : published(diagram)
    , thread(path, &published, options)
{
}

SimManager::SimManager()
    : permanent(std::make_unique<PermanentSimData>())
{
}

SimManager::~SimManager()
{
    // The thread's destructor ends a worker that still runs.
    Sim* run = current.get();
    // Emptied before the delete, so that nobody who reads the cell meanwhile gets a run that is
    // being destroyed.
    current.set(nullptr);
    delete run;
}

void SimManager::attach(Diagram* owner)
{
    diagram = owner;
}

SimManager::Sim* SimManager::currentRun() const
{
    return current.get();
}

bool SimManager::isActive() const
{
    return currentRun() != nullptr;
}

// Does nothing when a run already exists. Until `current.set` the new run belongs to a local
// pointer, so an exception on the way deletes it and leaves the cell null.
void SimManager::createSim()
{
    if (currentRun())
        return;
    // The library has read the file once the run exists; the file goes when this returns.
    std::unique_ptr<QTemporaryFile> const file = diagram->writeTemporary();
    auto run = std::make_unique<Sim>(diagram, file->fileName(), diagram->simulatorOptions());
    run->thread.setStepInterval(permanent->stepInterval.get());
    run->thread.setRealtime(permanent->realtime.get());
    // Stale entries go before the loops below hand the rest to the thread. The watch points need
    // the new run for this, because only the compiled program tells which wires form a net.
    removeInvalidBreakpoints();
    removeInvalidWatchpoints(run.get());
    for (AbstractBlock const* block : breakpointBlocks())
        run->thread.setBreakpoint(block, true);
    for (AbstractWire* wire : watchedNetFirstWires())
        run->thread.setNetWatched(wire, true);
    // Qt drops this connection when the thread object is deleted, so every run is connected anew
    // and `destroySim` has nothing to disconnect.
    connect(&run->thread, &SimulatorThread::updatingFinished, this, &SimManager::finished);
    current.set(run.release());
    for (GraphicsScene* scene : diagram->scene()->mutableSceneTree())
        scene->unselectAll();
    diagram->simulatorNetLabels()->create();
}

void SimManager::destroySim()
{
    Sim* run = currentRun();
    if (!run)
        return;
    // The labels hang on the diagram's wires and read the run: they go first.
    diagram->simulatorNetLabels()->clear();
    run->thread.stop();
    // The cell is cleared while the object still exists, so formulas that follow it see no run
    // instead of a dangling pointer.
    current.set(nullptr);
    // Should the stop's wait have timed out, the thread's destructor waits for the worker's end.
    delete run;
}

void SimManager::start()
{
    if (Sim* run = currentRun())
        run->thread.startRunning();
}

bool SimManager::pause()
{
    Sim* run = currentRun();
    return run && run->thread.pause();
}

// Only stops the thread. The run stays in the cell, so `isActive` remains true and its state can
// still be asked; `destroySim` is what deletes it.
bool SimManager::reset()
{
    Sim* run = currentRun();
    return run && run->thread.stop();
}

void SimManager::stepInto()
{
    if (Sim* run = currentRun())
        run->thread.stepInto();
}

void SimManager::stepOver()
{
    if (Sim* run = currentRun())
        run->thread.stepOver();
}

void SimManager::loop()
{
    if (Sim* run = currentRun())
        run->thread.loop();
}

bool SimManager::isRunning() const
{
    Sim const* run = currentRun();
    return run && run->published.running.get();
}

unsigned short SimManager::stepInterval() const
{
    return permanent->stepInterval.get();
}

// The interval is stored even without a run, and `createSim` gives it to the next one.
void SimManager::setStepInterval(unsigned short interval)
{
    permanent->stepInterval.set(interval);
    if (Sim* run = currentRun())
        run->thread.setStepInterval(interval);
}

bool SimManager::isRealtime() const
{
    return permanent->realtime.get();
}

void SimManager::setRealtime(bool on)
{
    permanent->realtime.set(on);
    if (Sim* run = currentRun())
        run->thread.setRealtime(on);
}

bool SimManager::ensureVisible() const
{
    return permanent->ensureVisible.get();
}

// Unlike the step interval and realtime, this is not passed to the thread; it lives in the
// permanent store alone.
void SimManager::setEnsureVisible(bool on)
{
    permanent->ensureVisible.set(on);
}

bool SimManager::isBreakpoint(AbstractBlock const* block) const
{
    return permanent->isBreakpoint(block);
}

void SimManager::setBreakpoint(AbstractBlock const* block, bool on)
{
    permanent->setBreakpoint(block, on);
    if (Sim* run = currentRun())
        run->thread.setBreakpoint(block, on);
}

bool SimManager::hasBreakpoints() const
{
    return !permanent->breakpoints().isEmpty();
}

void SimManager::removeAllBreakpoints()
{
    // The thread has to be told before the store is cleared: `breakpointBlocks` reads the store,
    // and after `setBreakpoints({})` it would return nothing, leaving the breakpoints set in the
    // run.
    if (Sim* run = currentRun()) {
        for (AbstractBlock const* block : breakpointBlocks())
            run->thread.setBreakpoint(block, false);
    }
    permanent->setBreakpoints({});
}

// Builds the new set from the blocks found in the diagram. With breakpoints on serials 4 and 9 and
// only block 4 left, the set becomes {4}.
void SimManager::removeInvalidBreakpoints()
{
    if (permanent->breakpoints().isEmpty())
        return;
    PermanentSimData::Serials present;
    for (AbstractBlock const* block : breakpointBlocks())
        present.insert(block->serialNumber());
    permanent->setBreakpoints(present);
}

// Walks every scene of the tree, since breakpoints are stored as serial numbers and not as
// pointers. A serial without a block adds nothing, and with no breakpoints the walk is skipped.
QVector<AbstractBlock const*> SimManager::breakpointBlocks() const
{
    PermanentSimData::Serials const breakpoints = permanent->breakpoints();
    QVector<AbstractBlock const*> blocks;
    if (breakpoints.isEmpty())
        return blocks;
    for (GraphicsScene const* scene : diagram->scene()->sceneTree()) {
        for (AbstractBlock const* block : scene->blocks()) {
            if (breakpoints.contains(block->serialNumber()))
                blocks.append(block);
        }
    }
    return blocks;
}

bool SimManager::isWatchpoint(AbstractWire const* wire) const
{
    return permanent->isWatchpoint(wire);
}

void SimManager::setWatchpoint(AbstractWire* wire, bool on)
{
    // Which wires belong to the net is known only from a run, so without one nothing is stored
    // either.
    Sim* run = currentRun();
    if (!run)
        return;
    if (on)
        permanent->addWatchpoint(simManagerSerials(run->published.netWires(wire)));
    else
        permanent->removeWatchpoint(wire);
    run->thread.setNetWatched(wire, on);
}

bool SimManager::hasWatchpoints() const
{
    return !permanent->watchpoints().isEmpty();
}

void SimManager::removeAllWatchpoints()
{
    // Same order as for breakpoints: `watchedNetFirstWires` reads the store, so it has to run
    // before the store is cleared.
    if (Sim* run = currentRun()) {
        for (AbstractWire* wire : watchedNetFirstWires())
            run->thread.setNetWatched(wire, false);
    }
    permanent->setWatchpoints({});
}

void SimManager::removeInvalidWatchpoints(Sim const* run)
{
    QHash<std::uint64_t, AbstractWire*> const wires = wiresBySerial();
    permanent->removeWatchpointsIf([&](PermanentSimData::Net const& net) {
        if (net.isEmpty())
            return true;
        // One wire is enough to find the net in the run. A first wire that has left the diagram,
        // or has no net in this run, already shows that the net is not the one that was watched.
        AbstractWire const* first = wires.value(*net.constBegin(), nullptr);
        if (!first || !run->published.hasNet(first))
            return true;
        // Compares the full membership. A net stored as wires 3 and 5 is dropped when wire 3 now
        // shares its net with 5 and 8, and also when it is alone.
        return simManagerSerials(run->published.netWires(first)) != net;
    });
}

// A single wire stands for its net because the thread's `setNetWatched` works on the whole net.
// Empty nets and nets whose first wire is gone are skipped.
QVector<AbstractWire*> SimManager::watchedNetFirstWires() const
{
    QHash<std::uint64_t, AbstractWire*> const wires = wiresBySerial();
    QVector<AbstractWire*> firsts;
    for (PermanentSimData::Net const& net : permanent->watchpoints()) {
        if (net.isEmpty())
            continue;
        if (AbstractWire* wire = wires.value(*net.constBegin(), nullptr))
            firsts.append(wire);
    }
    return firsts;
}

// Built anew on each call by walking all scenes, so callers fetch it once before their loop.
QHash<std::uint64_t, AbstractWire*> SimManager::wiresBySerial() const
{
    QHash<std::uint64_t, AbstractWire*> wires;
    for (GraphicsScene const* scene : diagram->scene()->sceneTree()) {
        for (AbstractWire* wire : scene->wires())
            wires.insert(wire->serialNumber(), wire);
    }
    return wires;
}

bool SimManager::hasNet(AbstractWire const* wire) const
{
    Sim const* run = currentRun();
    return run && run->published.hasNet(wire);
}

// The 0 given without a run looks like a net that holds 0; `hasNet` tells the two apart.
unsigned short SimManager::netValue(AbstractWire const* wire) const
{
    Sim const* run = currentRun();
    return run ? run->published.netValue(wire) : 0;
}

unsigned short SimManager::pinValue(AbstractPin const* pin) const
{
    Sim const* run = currentRun();
    if (!run)
        return 0;
    // The register is asked first, so a pin that has both a stored register and a net shows the
    // register's value.
    if (run->published.hasStoredRegister(pin))
        return run->published.storedRegisterValue(pin);
    return run->published.netValue(pin->wire());
}

bool SimManager::isNetForced(AbstractWire const* wire) const
{
    Sim const* run = currentRun();
    return run && run->published.isNetForced(wire);
}

bool SimManager::hasNetChanged(AbstractWire const* wire) const
{
    Sim const* run = currentRun();
    return run && run->published.hasNetChanged(wire);
}

void SimManager::forceNet(AbstractWire const* wire, unsigned short value)
{
    Sim* run = currentRun();
    if (!run)
        return;
    // Both sides need the value: the published state answers questions such as `isNetForced`, and
    // the thread carries the force into the simulation.
    run->published.forceNet(wire, value);
    run->thread.forceNet(wire, value);
}

void SimManager::unforceNet(AbstractWire const* wire)
{
    Sim* run = currentRun();
    if (!run)
        return;
    run->published.unforceNet(wire);
    run->thread.unforceNet(wire);
}

bool SimManager::hasForcedNets() const
{
    Sim const* run = currentRun();
    return run && !run->published.forcedNetWires().isEmpty();
}

void SimManager::unforceAllNets()
{
    Sim const* run = currentRun();
    if (!run)
        return;
    // The list is taken before the loop because `unforceNet` changes the set of forced nets it
    // comes from.
    QList<AbstractWire*> const wires = run->published.forcedNetWires();
    for (AbstractWire* wire : wires)
        unforceNet(wire);
}

unsigned SimManager::romPercentage() const
{
    Sim const* run = currentRun();
    return run ? run->published.romPercentage.get() : 0;
}

unsigned SimManager::ramPercentage() const
{
    Sim const* run = currentRun();
    return run ? run->published.ramPercentage.get() : 0;
}

// Splits the simulated milliseconds into clock fields. For 3725042 the remainder is 42 ms and the
// quotient 3725 s, which gives 62 minutes and 1 hour, so the result is 1:02:05.042.
QTime SimManager::runningTime() const
{
    Sim const* run = currentRun();
    if (!run)
        return QTime(0, 0, 0, 0);
    long long const t = run->published.simulatedTime.get();
    auto const seconds = static_cast<int>(t / 1000);
    auto const ms = static_cast<int>(t % 1000);
    int const minutes = seconds / 60;
    int const hours = minutes / 60;
    return QTime(hours, minutes % 60, seconds % 60, ms);
}

// Null without a run, but possibly also with one, as the record's fields may be null; callers have
// to test the pointer and not just `isActive`.
GraphicsScene* SimManager::lastEvalScene() const
{
    Sim const* run = currentRun();
    return run ? run->published.lastEval().scene : nullptr;
}

QGraphicsItem* SimManager::lastEvalItem() const
{
    Sim const* run = currentRun();
    return run ? run->published.lastEval().item : nullptr;
}

AbstractBlock const* SimManager::lastEvalBlock() const
{
    Sim const* run = currentRun();
    return run ? run->published.lastEval().block : nullptr;
}
