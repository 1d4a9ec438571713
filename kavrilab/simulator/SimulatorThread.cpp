#include "SimulatorThread.h"

#include "LowLevelSimulator.h"
#include "PublishedSimData.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int simulatorWorkerWaitMs = 5000;
constexpr int simulatorPublishPeriodMs = 10;

// Guards a use of the stepping engine against a running worker. The device library's lock comes
// first, then the run's mutex, on every thread: a controller write holds the library lock across
// its progress reports, which run the event loop and with it the 10 ms publishing, so a worker
// that waited for the library while holding the mutex would block the publishing, and with it
// the write, for good.
class SimulatorEngineLock {
public:
    explicit SimulatorEngineLock(QMutex& mutex)
        : locker(&mutex)
    {
    }

private:
    LowLevelSimulator::LibraryHold hold;
    QMutexLocker locker;
};

} // namespace

SimulatorThread::SimulatorThread(QString const& path, PublishedSimData* published,
                                 LowLevelSimulator::Options options)
    : stepper(path, options)
    , published(published)
{
    published->setRomPercentage(static_cast<unsigned int>(stepper.romPercentage()));
    published->setRamPercentage(static_cast<unsigned int>(stepper.ramPercentage()));
    init1();
    initNesting();
    published->applySimOrderNumbers(simOrderBlocks());
}

SimulatorThread::~SimulatorThread()
{
    // The stepping engine and the library simulator go with this object: a worker must not be
    // left inside a cycle, however long the owner's own wait lasted.
    setState(Stopped);
    wait();
}

void SimulatorThread::startRunning()
{
    if (isRunning())
        return;
    clearLastEval();
    setState(Running);
    start(QThread::InheritPriority);
    startUpdatingLoop();
}

bool SimulatorThread::pause()
{
    // Asked before the state changes: a worker that sees the change may end before the wait.
    bool const hadWorker = isRunning();
    setState(Paused);
    publish();
    publishLastEval();
    return hadWorker && wait(simulatorWorkerWaitMs);
}

bool SimulatorThread::stop()
{
    // Once the state is stopped the worker runs no further cycle. The stepping engine is reset
    // under the lock all the same: a worker that has just been started reads the simulated time
    // before its first check of the state.
    bool const hadWorker = isRunning();
    {
        SimulatorEngineLock const lock(mutex);
        runState = Stopped;
        stepper.reset();
    }
    published->reset();
    return hadWorker && wait(simulatorWorkerWaitMs);
}

template <class Step>
void SimulatorThread::runStep(Step step)
{
    // A step while the worker runs cycles would drive the stepping engine from two threads.
    if (isRunning())
        return;
    clearLastEval();
    try {
        step(stepInterval);
    } catch (...) {
        // A failed step leaves the run paused where the stepping engine stopped.
    }
    setState(Paused);
    publish();
    publishLastEval();
}

void SimulatorThread::stepInto()
{
    runStep([this](unsigned short interval) { stepper.stepInto(interval); });
}

void SimulatorThread::stepOver()
{
    runStep([this](unsigned short interval) { stepper.stepOver(interval); });
}

void SimulatorThread::loop()
{
    runStep([this](unsigned short interval) { stepper.loop(interval); });
}

void SimulatorThread::setStepInterval(unsigned short interval)
{
    QMutexLocker const lock(&mutex);
    stepInterval = interval;
}

void SimulatorThread::setRealtime(bool on)
{
    QMutexLocker const lock(&mutex);
    realtime = on;
}

void SimulatorThread::setNetWatched(AbstractWire const* wire, bool on)
{
    int const net = published->netIndexOfWire(wire);
    SimulatorEngineLock const lock(mutex);
    stepper.setNetWatched(net, on);
}

void SimulatorThread::forceNet(AbstractWire const* wire, unsigned short value)
{
    int const net = published->netIndexOfWire(wire);
    SimulatorEngineLock const lock(mutex);
    stepper.forceNet(net, value);
}

void SimulatorThread::unforceNet(AbstractWire const* wire)
{
    int const net = published->netIndexOfWire(wire);
    SimulatorEngineLock const lock(mutex);
    stepper.unforceNet(net);
}

void SimulatorThread::setBreakpoint(AbstractBlock const* block, bool on)
{
    // Element 0 is the start of the program: a breakpoint there would stop every cycle.
    auto const found = blockElements.constFind(block);
    if (found == blockElements.constEnd())
        return;
    if (on)
        breakpointBlocks.insert(block);
    else
        breakpointBlocks.remove(block);
    int const element = found.value();
    bool const breaks =
        std::any_of(breakpointBlocks.cbegin(), breakpointBlocks.cend(),
                    [this, element](AbstractBlock const* b) { return blockElements.value(b) == element; });
    SimulatorEngineLock const lock(mutex);
    stepper.setBreakpoint(element, breaks);
}

int SimulatorThread::state() const
{
    QMutexLocker const lock(&mutex);
    return runState;
}

void SimulatorThread::setState(int state)
{
    QMutexLocker const lock(&mutex);
    runState = state;
}

void SimulatorThread::publish()
{
    int state = Stopped;
    std::int64_t time = 0;
    std::vector<unsigned short> values;
    {
        SimulatorEngineLock const lock(mutex);
        state = runState;
        time = stepper.simulatedTime();
        values = stepper.allNetValues();
    }
    published->setRunning(state == Running);
    published->setSimulatedTime(time);
    published->setNetValues(values);
}

void SimulatorThread::publishLastEval()
{
    std::size_t const element = stepper.lastStopIndex();
    published->setLastEval(element < elementItems.size() ? elementItems[element] : SimLastEval());
}

void SimulatorThread::clearLastEval()
{
    published->clearLastEval();
}

void SimulatorThread::startUpdatingLoop()
{
    if (state() != Running) {
        emit updatingFinished();
        return;
    }
    if (isRunning()) {
        publish();
        // Bound to this object, so a turn still pending when the run is deleted is dropped.
        QTimer::singleShot(simulatorPublishPeriodMs, this, &SimulatorThread::startUpdatingLoop);
        return;
    }
    // The worker ended by itself, on a break or a failure.
    pause();
    emit updatingFinished();
}

void SimulatorThread::run()
{
    bool paced = false;
    std::uint32_t startTime = 0;
    {
        SimulatorEngineLock const lock(mutex);
        paced = realtime;
        startTime = static_cast<std::uint32_t>(stepper.simulatedTime());
    }
    QElapsedTimer wallClock;
    wallClock.start();
    try {
        for (;;) {
            std::uint32_t simulated = 0;
            {
                SimulatorEngineLock const lock(mutex);
                if (runState != Running)
                    return;
                if (stepper.runCycle(paced ? 1 : stepInterval))
                    return;
                simulated = static_cast<std::uint32_t>(stepper.simulatedTime());
            }
            if (!paced)
                continue;
            auto const ahead = static_cast<std::int32_t>((simulated - startTime) -
                                                         static_cast<std::uint32_t>(wallClock.elapsed()));
            if (ahead > 0)
                QThread::msleep(static_cast<unsigned long>(ahead));
        }
    } catch (...) {
        // The publishing loop finds the worker ended and pauses the run; no message is shown.
    }
}
