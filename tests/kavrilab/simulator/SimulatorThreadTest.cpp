/*
 * Drives a simulation thread directly, without the manager, and checks what it publishes for the
 * editor: net values, change marks, the last block evaluated, the simulated clock and the running
 * state. The fixture writes the diagram to a file, builds the published data from the diagram and
 * hands both to the thread, whose construction fills the tables. Steps run on the test's thread
 * and are checked as soon as they return; runs go on in a worker, so those cases hold a time watch
 * and wait through the event loop. The last cases stop or delete runs at varying moments to check
 * that the worker has ended.
 */
#include "simulator/PublishedSimData.h"
#include "simulator/SimulatorThread.h"

#include "SimulatorTest.h"

#include "device/DeviceLibraryLock.h"
#include "items/Element.h"
#include "items/ElementOut.h"

#include <memory>
#include <random>

namespace {

// The inverting chain register 100 -> NOT 9 -> NOT 5 -> NOT 2 -> register 200, run by a thread.
class SimulatorThreadTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        addInvertingChain();
        path = writeDiagram();
        published = std::make_unique<PublishedSimData>(diagram.get());
        thread = std::make_unique<SimulatorThread>(path, published.get(), LowLevelSimulator::Options());
    }

    void TearDown() override
    {
        // The thread goes first because it holds a pointer to the published data, and the
        // published data goes before the diagram it was built from.
        thread.reset();
        published.reset();
        SimulatorTest::TearDown();
    }

    // Index 0 is NOT 9, 1 is NOT 5 and 2 is NOT 2, so the last of them drives the wire kept in
    // out.
    HorWire* outputOf(int k) const { return chain[k]->outputs().typedPins()[0]->wire(); }
    AbstractBlock const* stoppedBlock() const { return published->lastEval().block; }

    QString path;
    std::unique_ptr<PublishedSimData> published;
    std::unique_ptr<SimulatorThread> thread;
};

// Nothing is started here, so the bindings and numbers come from constructing the thread. The ids
// 9, 5 and 2 fall along the chain while the expected numbers rise from 1 to 3, which tells
// evaluation order from id order.
TEST_F(SimulatorThreadTest, TablesBindEveryWireAndNumberTheBlocksInEvaluationOrder)
{
    for (HorWire* wire : {in, outputOf(0), outputOf(1), out})
        EXPECT_TRUE(published->hasNet(wire));
    EXPECT_NE(published->netIndexOfWire(in), published->netIndexOfWire(out));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(chain[k]->simOrderNumber(), k + 1);
    EXPECT_EQ(thread->state(), SimulatorThread::Stopped);
}

TEST_F(SimulatorThreadTest, StepsStopAtEachBlockWithTheValuesItProduced)
{
    // Values start at 0. Step 1 sets NOT 9 to 1, a change. In step 2 NOT 5 turns that 1 into 0,
    // which it already was. In step 3 NOT 2 turns 0 into 1, a change. Step 4 is NOT 9 again in the
    // next cycle, still 1. A change mark lasts for one step only: NOT 9 is no longer marked in
    // step 2.
    struct Expected {
        int block;
        unsigned short afterNine, afterFive, output;
        // The nets whose value the step changed: only the one its NOT drives, and only when the
        // value differs from the one before the step.
        bool nineChanged, fiveChanged, outputChanged;
    };
    // Register 100 reads 0; each step ends after one NOT of the chain.
    Expected const steps[] = {{0, 1, 0, 0, true, false, false},
                              {1, 1, 0, 0, false, false, false},
                              {2, 1, 0, 1, false, false, true},
                              {0, 1, 0, 1, false, false, false}};
    int step = 0;
    for (Expected const& e : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << ++step);
        stepInto(*thread);
        EXPECT_EQ(stoppedBlock(), chain[e.block]);
        EXPECT_EQ(published->netValue(outputOf(0)), e.afterNine);
        EXPECT_EQ(published->netValue(outputOf(1)), e.afterFive);
        EXPECT_EQ(published->netValue(out), e.output);
        EXPECT_EQ(published->hasNetChanged(outputOf(0)), e.nineChanged);
        EXPECT_EQ(published->hasNetChanged(outputOf(1)), e.fiveChanged);
        EXPECT_EQ(published->hasNetChanged(out), e.outputChanged);
        EXPECT_EQ(thread->state(), SimulatorThread::Paused);
    }
}

TEST_F(SimulatorThreadTest, AForcedInputReachesTheOutputWithinOneLoop)
{
    // The force is given both to the thread that runs the diagram and to the published data. With
    // 1 on the input the chain gives 0, 1 and 0.
    thread->forceNet(in, 1);
    published->forceNet(in, 1);
    stepInto(*thread);
    loop(*thread);
    EXPECT_EQ(published->netValue(in), 1);
    EXPECT_EQ(published->netValue(outputOf(0)), 0);
    EXPECT_EQ(published->netValue(out), 0);
    // Stopping also resets: the clock returns to 0, but the forced input must not.
    thread->stop();
    EXPECT_EQ(published->netValue(in), 1) << "a forced net keeps its value through a reset";
    EXPECT_EQ(published->netValue(out), 0);
    EXPECT_EQ(published->simulatedTime.get(), 0);
}

TEST_F(SimulatorThreadTest, ARealTimeRunAdvancesTheClockAndPausesWhereItIs)
{
    thread->setRealtime(true);
    int finished = 0;
    QObject::connect(thread.get(), &SimulatorThread::updatingFinished, [&finished] { ++finished; });
    SimulationBound::RunWatch const run("the real-time run");
    thread->startRunning();
    // The worker may not have published its running state by the time startRunning returns, so the
    // thread's own state is accepted as well.
    EXPECT_TRUE(published->running.get() || thread->state() == SimulatorThread::Running);
    ASSERT_TRUE(run.waitFor([this] { return published->simulatedTime.get() >= 30; }));
    EXPECT_TRUE(published->running.get());
    // Register 100 reads 0, and three inversions of it give 1.
    EXPECT_EQ(published->netValue(out), 1);
    EXPECT_TRUE(thread->pause());
    // Read after pause has returned. The wait below keeps the event loop going until the finishing
    // signal has arrived, and the last check then shows that the clock did not move in the
    // meantime.
    long long const paused = published->simulatedTime.get();
    EXPECT_FALSE(published->running.get());
    ASSERT_TRUE(run.waitFor([&finished] { return finished == 1; }));
    EXPECT_EQ(published->simulatedTime.get(), paused);
}

TEST_F(SimulatorThreadTest, ABreakpointEndsAFreeRunAtItsBlock)
{
    thread->setStepInterval(5);
    thread->setBreakpoint(chain[1], true);
    int finished = 0;
    QObject::connect(thread.get(), &SimulatorThread::updatingFinished, [&finished] { ++finished; });
    {
        // Only the run itself needs the time watch; the step into further down is bounded by its
        // own fetch count.
        SimulationBound::RunWatch const run("the run to the breakpoint");
        thread->startRunning();
        ASSERT_TRUE(run.waitFor([&finished] { return finished == 1; }));
    }
    EXPECT_EQ(thread->state(), SimulatorThread::Paused);
    EXPECT_EQ(stoppedBlock(), chain[1]);
    EXPECT_FALSE(published->running.get());
    // The breakpoint sits in the first cycle, before the end element advanced the clock.
    EXPECT_EQ(published->simulatedTime.get(), 0);
    // Stepping has to go on from the place of the break, so the next stop is NOT 2 and not the
    // start of a new cycle.
    thread->setBreakpoint(chain[1], false);
    stepInto(*thread);
    EXPECT_EQ(stoppedBlock(), chain[2]);
}

// All four requests must return without effect while the worker runs. The state and the clock,
// which goes on from 5 to at least 15, show that the run was neither ended nor reset by them.
TEST_F(SimulatorThreadTest, AStepRequestedDuringARunIsNotTaken)
{
    thread->setRealtime(true);
    SimulationBound::RunWatch const run("the real-time runs");
    thread->startRunning();
    ASSERT_TRUE(run.waitFor([this] { return published->simulatedTime.get() >= 5; }));
    stepInto(*thread);
    stepOver(*thread);
    loop(*thread);
    thread->startRunning();
    EXPECT_EQ(thread->state(), SimulatorThread::Running);
    ASSERT_TRUE(run.waitFor([this] { return published->simulatedTime.get() >= 15; }));
    EXPECT_TRUE(thread->stop());
    EXPECT_EQ(published->simulatedTime.get(), 0);
}

TEST_F(SimulatorThreadTest, LibraryCallsOfTheGuiThreadNeverOverlapARun)
{
    // The renumbering command compiles and queries a second simulator while a run may go on.
    QList<LowLevelSimulator::IdPath> const idle =
        LowLevelSimulator(path, LowLevelSimulator::Options()).elementIdPaths();
    ASSERT_FALSE(idle.isEmpty());
    SimulationBound::RunWatch const run("the run beside the second simulators");
    thread->startRunning();
    for (int k = 0; k < 20; ++k) {
        // Both the construction and the query call the library from this thread while the worker
        // is using it. Handling events in each round lets the run publish in between.
        LowLevelSimulator other(path, LowLevelSimulator::Options());
        EXPECT_EQ(other.elementIdPaths(), idle);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(thread->stop());
}

TEST_F(SimulatorThreadTest, StoppingAtRandomPointsEndsTheWorkerEveryTime)
{
    SimulationBound::RunWatch const runs("the runs stopped at random points");
    // A fixed seed repeats the same delays of 0 to 3 ms, though the point a worker reaches in that
    // time still varies.
    std::mt19937 random(22);
    std::uniform_int_distribution<int> delay(0, 3);
    thread->setRealtime(true);
    for (int k = 0; k < 100; ++k) {
        // Even rounds run in real time and odd ones do not. Events are handled only in every third
        // round, so stops are tried in both modes with and without pending events.
        thread->setRealtime(k % 2 == 0);
        thread->startRunning();
        QThread::msleep(static_cast<unsigned long>(delay(random)));
        if (k % 3 == 0)
            QCoreApplication::processEvents();
        thread->stop();
        // No event is handled between stop and these checks, so the worker must have ended and the
        // clock must be reset by the time stop returns.
        ASSERT_FALSE(thread->isRunning());
        ASSERT_EQ(thread->state(), SimulatorThread::Stopped);
        ASSERT_EQ(published->simulatedTime.get(), 0);
    }
    // The pending turns of the publishing loop find the run stopped and end.
    QCoreApplication::processEvents();
}

TEST_F(SimulatorThreadTest, DeletingARunningThreadEndsItsWorkerFirst)
{
    SimulationBound::RunWatch const runs("the runs of deleted threads");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 3);
    for (int k = 0; k < 20; ++k) {
        // Each round makes its own thread on the fixture's published data; the fixture's own
        // thread is never started here.
        auto run = std::make_unique<SimulatorThread>(path, published.get(), LowLevelSimulator::Options());
        run->setRealtime(k % 2 == 0);
        run->startRunning();
        QThread::msleep(static_cast<unsigned long>(delay(random)));
        // Deleted without a stop, so the destructor has to end the worker itself; otherwise it
        // would go on using an object that is gone. Handling events afterwards gives anything
        // still queued by the run a chance to show up.
        run.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace
