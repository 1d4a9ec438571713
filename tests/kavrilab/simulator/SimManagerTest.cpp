// The simulation manager of a diagram: switching on and off, the step kinds with the values they
// leave on the wires, timers on the simulated clock, composites with EN, breakpoints and watch
// points, forcing, the published state seen from the GUI thread, stopping a run at any moment, and
// diagrams that do not compile.

#include "simulator/SimManager.h"

#include "CaseName.h"
#include "SimulatorTest.h"

#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/CompositePinEn.h"
#include "items/CompositeSideIn.h"
#include "items/Element.h"
#include "items/ElementIn.h"
#include "items/ElementOut.h"
#include "items/OutputAddress.h"
#include "settings/Settings.h"
#include "simulator/LowLevelSimulator.h"
#include "simulator/SimulatorNetLabels.h"

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTime>

#include <memory>
#include <ostream>
#include <random>
#include <string>

namespace {

constexpr unsigned short dlynType = 27;
constexpr unsigned short pcntType = 29;

class SimManagerTest : public SimulatorTest {
protected:
    SimManager* manager() const { return diagram->simManager(); }
    std::size_t labelCount() const { return diagram->simulatorNetLabels()->labelList().size(); }

    HorWire* outputOf(Element const* e) const { return e->outputs().typedPins()[0]->wire(); }

    // Runs until the publishing loop has ended.
    bool runToBreak()
    {
        int finished = 0;
        QMetaObject::Connection const c =
            QObject::connect(manager(), &SimManager::finished, [&finished] { ++finished; });
        SimulationBound::RunWatch const run("the run to a break or a watched change");
        manager()->start();
        bool const ended = run.waitFor([&finished] { return finished > 0; });
        QObject::disconnect(c);
        return ended;
    }

};

TEST_F(SimManagerTest, WithoutARunEverythingAnswersAsIdle)
{
    addInvertingChain();
    EXPECT_FALSE(manager()->isActive());
    EXPECT_FALSE(manager()->isRunning());
    EXPECT_FALSE(manager()->hasForcedNets());
    EXPECT_EQ(manager()->romPercentage(), 0u);
    EXPECT_EQ(manager()->ramPercentage(), 0u);
    EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 0));
    manager()->setWatchpoint(in, true);
    EXPECT_FALSE(manager()->hasWatchpoints());
    manager()->setBreakpoint(chain[1], true);
    manager()->removeAllBreakpoints();
    EXPECT_FALSE(manager()->hasBreakpoints());
    EXPECT_TRUE(diagram->isIdle());
}

TEST_F(SimManagerTest, SwitchingOnCompilesAndLabelsEveryWiredPinUntilSwitchedOff)
{
    addInvertingChain();
    chain[0]->setSelectionState(true);
    manager()->createSim();
    ASSERT_TRUE(manager()->isActive());
    EXPECT_FALSE(diagram->isIdle());
    EXPECT_FALSE(chain[0]->selectionState());
    EXPECT_GT(manager()->romPercentage(), 0u);
    // The two register terminals and the two pins of each NOT.
    EXPECT_EQ(labelCount(), 8u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(chain[k]->simOrderNumber(), k + 1);
    manager()->destroySim();
    EXPECT_FALSE(manager()->isActive());
    EXPECT_EQ(labelCount(), 0u);
    manager()->createSim();
    EXPECT_EQ(labelCount(), 8u) << "the same labels again for an unchanged diagram";
}

// The memory percentages a run shows are those of the program a write to a controller would
// compile: optimised or not as the setting says when the simulator is switched on. The NOT chain
// is long enough for the two compiles of the diagram's own target to differ in both percentages.
struct OptimisationCase {
    char const* name;
    bool optimise;
};

void PrintTo(OptimisationCase const& row, std::ostream* out)
{
    *out << row.name;
}

class SimManagerOptimisation : public SimManagerTest,
                               public ::testing::WithParamInterface<OptimisationCase> {};

TEST_P(SimManagerOptimisation, PercentagesAreThoseOfTheProgramAWriteWouldCompile)
{
    OptimisationCase const& c = GetParam();
    SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
    QVector<BlockIdNumber> ids;
    for (quint16 id = 1; id <= 240; ++id)
        ids.append(BlockIdNumber(id));
    SimulatedDiagrams::addNotChain(scene(), ids, wires.in, wires.out);
    QString const path = writeDiagram();
    LowLevelSimulator::Options chosen;
    chosen.optimiseOwnTarget = c.optimise;
    LowLevelSimulator::Options other;
    other.optimiseOwnTarget = !c.optimise;
    LowLevelSimulator const asChosen(path, chosen);
    LowLevelSimulator const asOther(path, other);
    ASSERT_NE(asChosen.romPercentage(), asOther.romPercentage());
    ASSERT_NE(asChosen.ramPercentage(), asOther.ramPercentage());

    Settings::instance()->WriteDiagram.Optimization.set(c.optimise);
    manager()->createSim();
    EXPECT_EQ(manager()->romPercentage(), static_cast<unsigned>(asChosen.romPercentage()));
    EXPECT_EQ(manager()->ramPercentage(), static_cast<unsigned>(asChosen.ramPercentage()));
}

INSTANTIATE_TEST_SUITE_P(Setting, SimManagerOptimisation,
                         ::testing::Values(OptimisationCase{"Optimised", true},
                                           OptimisationCase{"NotOptimised", false}),
                         ByCaseName());

// Register 100 reads 0, so the chain gives 1, 0, 1; each step into halts after one NOT.
TEST_F(SimManagerTest, StepsLeaveHandComputedValuesColoursAndWidthsOnTheWires)
{
    addInvertingChain();
    manager()->setStepInterval(5);
    manager()->createSim();
    struct Expected {
        int stop;
        unsigned short afterNine, afterFive, output;
        QColor nineColour;
        double nineWidth;
    };
    QColor const changed(255, 192, 0), high(64, 64, 255);
    Expected const steps[] = {{0, 1, 0, 0, changed, 4}, {1, 1, 0, 0, high, 4}, {2, 1, 0, 1, high, 4}};
    for (Expected const& e : steps) {
        stepInto(*manager());
        EXPECT_EQ(manager()->lastEvalBlock(), chain[e.stop]);
        EXPECT_EQ(manager()->lastEvalScene(), scene());
        EXPECT_EQ(manager()->netValue(outputOf(chain[0])), e.afterNine);
        EXPECT_EQ(manager()->netValue(outputOf(chain[1])), e.afterFive);
        EXPECT_EQ(manager()->netValue(out), e.output);
        EXPECT_EQ(outputOf(chain[0])->lineColor(), e.nineColour);
        EXPECT_EQ(outputOf(chain[0])->lineWidth(), e.nineWidth);
        EXPECT_EQ(outputOf(chain[1])->lineColor(), QColor(15, 97, 58));
        EXPECT_EQ(outputOf(chain[1])->lineWidth(), 2);
    }
    // A loop runs once around the program to the same block; a step over stays at its depth.
    loop(*manager());
    EXPECT_EQ(manager()->lastEvalBlock(), chain[2]);
    EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 5));
    stepOver(*manager());
    EXPECT_EQ(manager()->lastEvalBlock(), chain[0]);
    EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 10));
    EXPECT_FALSE(manager()->isRunning());
}

// An on-delay of 10 ms with a step of 5 ms: the counter reads 1, 6, 11 in the first three
// cycles, and the output rises in the third.
TEST_F(SimManagerTest, AnOnDelayRisesOnTheSimulatedClock)
{
    Element* timer = SimulatedDiagrams::addTypedElement(scene(), dlynType, BlockIdNumber(4), 390, 39);
    SimulatedDiagrams::addConstantAt(scene(), timer->inputs().typedPins()[0], 130, 1);
    SimulatedDiagrams::addConstantAt(scene(), timer->inputs().typedPins()[1], 130, 10);
    HorWire* q = SimulatedDiagrams::addOutputRegisterAt(scene(), timer->outputs().typedPins()[0], 1300, 300);
    manager()->setStepInterval(5);
    manager()->createSim();
    unsigned short const expected[] = {0, 0, 1, 1};
    for (int cycle = 0; cycle < 4; ++cycle) {
        stepInto(*manager());
        EXPECT_EQ(manager()->lastEvalBlock(), timer);
        EXPECT_EQ(manager()->netValue(q), expected[cycle]) << "cycle " << cycle + 1;
        EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 5 * cycle));
    }
    // A reset puts the timer back to its start.
    EXPECT_FALSE(manager()->reset()) << "no worker was running";
    EXPECT_EQ(manager()->netValue(q), 0);
    stepInto(*manager());
    EXPECT_EQ(manager()->netValue(q), 0);
}

// A counter counts the rising edges of its forced input; the forced value survives every
// evaluation and a reset.
TEST_F(SimManagerTest, ForcingDrivesACounterAndIsReleasedAgain)
{
    Element* counter = SimulatedDiagrams::addTypedElement(scene(), pcntType, BlockIdNumber(6), 390, 39);
    HorWire* inc = SimulatedDiagrams::addInputRegisterAt(scene(), counter->inputs().typedPins()[0], 130, 100);
    HorWire* q = SimulatedDiagrams::addOutputRegisterAt(scene(), counter->outputs().typedPins()[0], 1300, 300);
    manager()->createSim();
    struct Cycle {
        unsigned short inc, count;
    };
    Cycle const cycles[] = {{1, 1}, {1, 1}, {0, 1}, {1, 2}};
    for (Cycle const& c : cycles) {
        manager()->forceNet(inc, c.inc);
        loop(*manager());
        EXPECT_EQ(manager()->netValue(inc), c.inc);
        EXPECT_EQ(manager()->netValue(q), c.count);
    }
    EXPECT_TRUE(manager()->isNetForced(inc));
    EXPECT_TRUE(manager()->hasForcedNets());
    manager()->reset();
    EXPECT_EQ(manager()->netValue(inc), 1) << "a reset keeps the forced value";
    EXPECT_EQ(manager()->netValue(q), 0);
    manager()->unforceAllNets();
    EXPECT_FALSE(manager()->hasForcedNets());
    EXPECT_FALSE(manager()->isNetForced(inc));
}

// A composite with EN around NOT 3: register 101 enables it, register 100 feeds it.
class SimManagerCompositeTest : public SimManagerTest {
protected:
    void SetUp() override
    {
        SimManagerTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        in = wires.in;
        out = wires.out;
        composite =
            SimulatedDiagrams::addChainComposite(scene(), BlockIdNumber(7), {BlockIdNumber(3)}, in, out);
        composite->addPinEn();
        enable = SimulatedDiagrams::addInputRegisterAt(scene(), composite->pinEn(), 130, 101);
        inner = composite->innerScene()->elementById(BlockIdNumber(3));
        ASSERT_NE(inner, nullptr);
    }

    Composite* composite = nullptr;
    Element* inner = nullptr;
    HorWire* enable = nullptr;
};

TEST_F(SimManagerCompositeTest, EnKeepsTheInsideStillWhileLow)
{
    manager()->createSim();
    ASSERT_TRUE(manager()->hasNet(enable));
    struct Cycle {
        unsigned short enable, input, output;
    };
    // Disabled, the output keeps its value; enabled, it is NOT of the input.
    Cycle const cycles[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    for (Cycle const& c : cycles) {
        manager()->forceNet(enable, c.enable);
        manager()->forceNet(in, c.input);
        loop(*manager());
        loop(*manager());
        EXPECT_EQ(manager()->netValue(out), c.output) << "enable " << c.enable << " input " << c.input;
    }
}

TEST_F(SimManagerCompositeTest, BreakpointsInsideAndOnACompositeStopWhereTheyShould)
{
    manager()->setBreakpoint(inner, true);
    manager()->createSim();
    manager()->forceNet(enable, 1);
    ASSERT_TRUE(runToBreak());
    EXPECT_FALSE(manager()->isRunning());
    EXPECT_EQ(manager()->lastEvalBlock(), inner);
    EXPECT_EQ(manager()->lastEvalScene(), composite->innerScene());
    EXPECT_TRUE(composite->containsSimStop());

    manager()->setBreakpoint(inner, false);
    manager()->setBreakpoint(composite, true);
    ASSERT_TRUE(runToBreak());
    EXPECT_EQ(manager()->lastEvalBlock(), composite) << "the last element inside stands for it";
    EXPECT_EQ(manager()->lastEvalScene(), scene());
    // A step over from the top level runs through the inside.
    manager()->setBreakpoint(composite, false);
    stepOver(*manager());
    EXPECT_EQ(manager()->lastEvalScene(), scene());
}

TEST_F(SimManagerTest, BreakpointsOfDeletedBlocksAndWatchPointsOfChangedNetsAreDropped)
{
    addInvertingChain();
    Element* spare = SimulatedDiagrams::addTypedElement(scene(), dlynType, BlockIdNumber(12), 390, 390);
    manager()->setBreakpoint(spare, true);
    manager()->setBreakpoint(chain[2], true);
    spare->removeFromScene();
    delete spare;
    manager()->createSim();
    EXPECT_TRUE(manager()->isBreakpoint(chain[2]));
    EXPECT_TRUE(manager()->hasBreakpoints());
    manager()->removeAllBreakpoints();
    EXPECT_FALSE(manager()->hasBreakpoints());

    HorWire* nine = outputOf(chain[0]);
    manager()->setWatchpoint(nine, true);
    manager()->setWatchpoint(out, true);
    EXPECT_TRUE(manager()->isWatchpoint(nine));
    EXPECT_EQ(nine->lineColor(), QColor(Qt::red));
    manager()->destroySim();

    // The output register's net loses its wire; that of NOT 9 does not change.
    chain[2]->outputs().typedPins()[0]->disconnect(out);
    scene()->outputAddressItems().first()->disconnect(out);
    out->removeFromScene();
    delete out;
    manager()->createSim();
    EXPECT_TRUE(manager()->isWatchpoint(nine));
    EXPECT_EQ(manager()->watchedNetFirstWires(), QVector<AbstractWire*>{nine});
    manager()->removeAllWatchpoints();
    EXPECT_FALSE(manager()->hasWatchpoints());
    EXPECT_FALSE(manager()->isWatchpoint(nine));
}

TEST_F(SimManagerTest, AWatchedChangeEndsAFreeRun)
{
    addInvertingChain();
    manager()->setRealtime(false);
    manager()->createSim();
    // NOT 9 turns its output from 0 to 1 in the first cycle.
    manager()->setWatchpoint(outputOf(chain[0]), true);
    ASSERT_TRUE(runToBreak());
    EXPECT_EQ(manager()->lastEvalBlock(), chain[0]);
    EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 0));
    EXPECT_TRUE(manager()->hasNetChanged(outputOf(chain[0])));
    EXPECT_EQ(outputOf(chain[0])->lineColor(), QColor(255, 192, 0)) << "changed wins over watched";
    // Nothing changes any more: the next run goes on until it is paused.
    {
        SimulationBound::RunWatch const run("the free run to 20 ms");
        manager()->start();
        ASSERT_TRUE(run.waitFor([this] { return manager()->runningTime() >= QTime(0, 0, 0, 20); }));
        EXPECT_TRUE(manager()->pause());
    }
    EXPECT_FALSE(manager()->hasNetChanged(outputOf(chain[0])));
    EXPECT_EQ(outputOf(chain[0])->lineColor(), QColor(Qt::red));
}

TEST_F(SimManagerTest, ARealTimeRunPublishesToTheGuiThreadAndRestartsAfterAStop)
{
    addInvertingChain();
    manager()->setRealtime(true);
    manager()->createSim();
    SimulationBound::RunWatch const run("the real-time runs");
    manager()->start();
    ASSERT_TRUE(run.waitFor([this] { return manager()->runningTime() >= QTime(0, 0, 0, 30); }));
    EXPECT_TRUE(manager()->isRunning());
    EXPECT_EQ(manager()->netValue(out), 1);
    EXPECT_EQ(out->lineWidth(), 4);
    EXPECT_TRUE(manager()->pause());
    EXPECT_FALSE(manager()->isRunning());
    EXPECT_FALSE(manager()->reset()) << "no worker was running";
    EXPECT_EQ(manager()->runningTime(), QTime(0, 0, 0, 0));
    EXPECT_EQ(manager()->netValue(out), 0);
    manager()->start();
    ASSERT_TRUE(run.waitFor([this] { return manager()->runningTime() >= QTime(0, 0, 0, 10); }));
    EXPECT_TRUE(manager()->reset());
}

TEST_F(SimManagerTest, SwitchingOffOrClosingDuringARealTimeRunEndsItCleanly)
{
    addInvertingChain();
    SimulationBound::RunWatch const runs("switching off and closing during runs");
    std::mt19937 random(22);
    std::uniform_int_distribution<int> delay(0, 4);
    for (int k = 0; k < 100; ++k) {
        manager()->setRealtime(k % 2 == 0);
        manager()->createSim();
        manager()->start();
        // A run of 0 to 4 ms before it is switched off, so that the switch meets the worker at
        // different points of its run: a time to let pass, no event to wait for.
        QThread::msleep(static_cast<unsigned long>(delay(random)));
        if (k % 3 == 0)
            QCoreApplication::processEvents();
        manager()->destroySim();
        ASSERT_FALSE(manager()->isActive());
        ASSERT_EQ(labelCount(), 0u);
    }
    QCoreApplication::processEvents();
    // Closing the diagram while it runs switches the simulator off first.
    manager()->createSim();
    manager()->start();
    // The worker runs for 2 ms before the close, so that the close meets it inside its run rather
    // than at its start: a time to let pass, no event to wait for.
    QThread::msleep(2);
    window->view()->setScene(nullptr);
    diagram.reset();
    QCoreApplication::processEvents();
}

// A diagram that does not compile leaves the simulator off, with no label and no temporary file,
// and the exception that reaches the window carries the library's text of the failure.
struct SimManagerCompileFailureCase {
    char const* name;
    void (*build)(Diagram* diagram);
    bool ramOverflow;
    char const* what;
    char const* detail;
};

class SimManagerCompileFailure : public SimManagerTest,
                                 public ::testing::WithParamInterface<SimManagerCompileFailureCase> {};

SimManagerCompileFailureCase const simManagerCompileFailureCases[] = {
    {"NetWithTwoDrivers", SimulatedDiagrams::addNetWithTwoDrivers, false, "low level simulator error",
     "Неизвестная ошибка."},
    {"NoCellLeftForAnInternalNet", SimulatedDiagrams::addRegistersFillingEveryCell, true,
     "low level simulator ram overflow", "Недостаточно оперативной памяти (RAM) контроллера."},
    {"DeviceTypeWithoutTarget", SimulatedDiagrams::addChainOnDeviceTypeWithoutTarget, false,
     "low level simulator error", "Ошибка компиляции."},
};

// Temporary files go to a directory of the test's own while it lives.
class SimManagerTemporaryDirectory {
public:
    SimManagerTemporaryDirectory()
        : previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", directory.path().toUtf8());
    }
    ~SimManagerTemporaryDirectory()
    {
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    }
    bool isValid() const { return directory.isValid(); }
    bool isEmpty() const { return QDir(directory.path()).isEmpty(); }

private:
    QTemporaryDir directory;
    QByteArray const previous;
};

TEST_P(SimManagerCompileFailure, LeavesTheSimulatorOffAndReportsTheLibrarysText)
{
    SimManagerCompileFailureCase const& c = GetParam();
    c.build(diagram.get());
    SimManagerTemporaryDirectory const temporaries;
    ASSERT_TRUE(temporaries.isValid());
    bool ramOverflow = false;
    std::string what;
    std::string detail;
    try {
        manager()->createSim();
        ADD_FAILURE() << "no exception";
    } catch (LowLevelSimulator::Exception const& e) {
        ramOverflow = dynamic_cast<LowLevelSimulator::ExceptionRamOverflow const*>(&e) != nullptr;
        what = e.what();
        detail = e.detail();
    }
    EXPECT_EQ(ramOverflow, c.ramOverflow);
    EXPECT_EQ(what, c.what);
    EXPECT_EQ(detail, c.detail);
    EXPECT_FALSE(manager()->isActive());
    EXPECT_EQ(labelCount(), 0u);
    EXPECT_EQ(manager()->romPercentage(), 0u);
    EXPECT_TRUE(temporaries.isEmpty()) << "the temporary diagram file is removed";
}

INSTANTIATE_TEST_SUITE_P(SimManager, SimManagerCompileFailure,
                         ::testing::ValuesIn(simManagerCompileFailureCases),
                         [](::testing::TestParamInfo<SimManagerCompileFailureCase> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace
