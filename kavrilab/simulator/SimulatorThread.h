#pragma once

#include "SimLastEval.h"
#include "SimStepper.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>
#include <QVector>

#include <vector>

class AbstractBlock;
class AbstractWire;
class PublishedSimData;

// Runs one simulation of the open diagram: program cycles in a worker thread while the run is
// running, single steps in the GUI thread while it is not, and, about every 10 ms and after each
// step, a copy of the simulator's state into the run's published state. Every public operation is
// called in the GUI thread; only `run` executes in the worker.
class SimulatorThread : public QThread {
    Q_OBJECT

public:
    enum RunState { Stopped = 0, Running = 1, Paused = 2 };

    // Compiles the diagram file as the options say and ties the simulator's elements and nets to
    // the diagram's blocks, items and wires; throws the exceptions of `LowLevelSimulator`.
    SimulatorThread(QString const& path, PublishedSimData* published, LowLevelSimulator::Options options);
    // Ends a worker that still runs before the stepping engine goes.
    ~SimulatorThread() override;

    void startRunning();
    // False when no worker was running or it did not end within 5 s.
    bool pause();
    // Also resets the simulated program and the published state.
    bool stop();
    // The steps are taken only while no worker runs.
    void stepInto();
    void stepOver();
    void loop();

    void setStepInterval(unsigned short interval);
    // Takes effect at the next start.
    void setRealtime(bool on);
    // These throw `std::out_of_range` for a wire or block beyond the simulator's tables.
    void setNetWatched(AbstractWire const* wire, bool on);
    void forceNet(AbstractWire const* wire, unsigned short value);
    void unforceNet(AbstractWire const* wire);
    // A block without an element of its own in the compiled program is ignored. Blocks that
    // share an element (composites left after the same element) break there while any of them
    // has its breakpoint on.
    void setBreakpoint(AbstractBlock const* block, bool on);

    int state() const;
    void setState(int state);

    void publish();
    void publishLastEval();
    void clearLastEval();

public slots:
    // One turn of the publishing loop.
    void startUpdatingLoop();

signals:
    void updatingFinished();

protected:
    void run() override;

private:
    // The simulation tables.
    void init1();
    void initNesting();
    QVector<AbstractBlock const*> simOrderBlocks() const;

    template <class Step>
    void runStep(Step step);

    SimStepper stepper;
    bool realtime = false;
    unsigned short stepInterval = 1;
    int runState = Stopped;
    // Guards the run state, the options and the stepping engine. Where the stepping engine is
    // used under it, the device library's lock is taken first.
    mutable QMutex mutex;
    PublishedSimData* const published;
    QHash<AbstractBlock const*, int> blockElements;
    std::vector<SimLastEval> elementItems;
    // The blocks whose breakpoint is on.
    QSet<AbstractBlock const*> breakpointBlocks;
};
