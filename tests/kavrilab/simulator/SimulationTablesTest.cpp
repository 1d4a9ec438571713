// The tables that join the compiled diagram to the editor's items, seen through what the user
// meets: where a step stops (block and scene) while stepping into and over nested composites,
// which blocks get simulation order numbers, and which net an element pin's wire shows when a pin
// before it is left unconnected.

#include "simulator/PublishedSimData.h"
#include "simulator/SimManager.h"
#include "simulator/SimulatorThread.h"

#include "CaseName.h"
#include "SimulatorTest.h"

#include "FakeWires.h"

#include "items/Composite.h"
#include "items/Element.h"
#include "items/ElementIn.h"
#include "items/ElementOut.h"

#include <QTime>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr unsigned short andType = 3;
constexpr unsigned short notType = 16;

// Register 100 -> NOT 1 -> composite 7 { composite 3 { NOT 12 } } -> NOT 2 -> register 200.
class NestedComposites : public SimulatorTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it replaces the diagram with one that has a real simulation
        // manager, and all items below go into that diagram's scene.
        SimulatorTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        // Two separate wires at the same height, one on each side of composite 7. Were they one
        // wire, the composite would be bridged and NOT 2 would be driven from two places.
        HorWire* intoOuter = addHorWire(scene(), 52);
        HorWire* outOfOuter = addHorWire(scene(), 52);
        first = SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(1)}, wires.in, intoOuter).first();
        SimulatedDiagrams::PassComposite const pass =
            SimulatedDiagrams::addPassComposite(scene(), BlockIdNumber(7), intoOuter, outOfOuter);
        outer = pass.composite;
        // The chain composite sits between the wires inside composite 7, so the signal has to pass
        // NOT 12 to get from NOT 1 to NOT 2. This gives three depths: the top scene, the inside of
        // 7 and the inside of 3.
        inner = SimulatedDiagrams::addChainComposite(outer->innerScene(), BlockIdNumber(3),
                                                     {BlockIdNumber(12)}, pass.in, pass.out);
        innermost = inner->innerScene()->elementById(BlockIdNumber(12));
        last = SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(2)}, outOfOuter, wires.out).first();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the cases can
        // use innermost without checking it for null.
        ASSERT_NE(innermost, nullptr);
    }

    SimManager* manager() const { return diagram->simManager(); }

    // A place where stepping came to rest. The scene is compared along with the block because the
    // cases check both what was evaluated last and which scene the user would be shown. Both are
    // compared by address, so only the very same items are equal.
    struct Stop {
        AbstractBlock const* block;
        GraphicsScene const* scene;
        bool operator==(Stop const& o) const { return block == o.block && scene == o.scene; }
    };

    Stop stop() const { return {manager()->lastEvalBlock(), manager()->lastEvalScene()}; }

    // GoogleTest finds this by argument lookup and uses it in failure messages. It prints
    // addresses, which are enough to tell whether the block, the scene or both differ.
    friend void PrintTo(Stop const& s, std::ostream* os)
    {
        *os << "block " << static_cast<void const*>(s.block) << " in scene " << static_cast<void const*>(s.scene);
    }

    Element* first = nullptr;
    Composite* outer = nullptr;
    Composite* inner = nullptr;
    Element* innermost = nullptr;
    Element* last = nullptr;
};

// Six steps make one full cycle and the start of the next. Leaving the nested composites takes two
// stops of their own: after NOT 12 in the scene of 3 come composite 3 in the scene of 7, then
// composite 7 in the top scene. The registers at both ends give no stop.
TEST_F(NestedComposites, SteppingIntoStopsAtEachBlockAndAtEachCompositeAsItIsLeft)
{
    manager()->createSim();
    // A composite stands for its last inner element, shown in the scene that holds it.
    std::vector<Stop> const expected = {
        {first, scene()},
        {innermost, inner->innerScene()},
        {inner, outer->innerScene()},
        {outer, scene()},
        {last, scene()},
        {first, scene()}, // the next cycle
    };
    // The order matters, as each step goes on from where the one before stopped. The helper limits
    // the fetches of a step, so a step that finds no stop fails the case instead of hanging it.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        stepInto(*manager());
        EXPECT_EQ(stop(), expected[k]) << "step " << k + 1;
    }
    manager()->destroySim();
}

// Covers stepping over from two depths in one simulation. From NOT 1 it skips the inside and stops
// at composite 7; from NOT 12, the only block in its scene, it can only go outward, to 3 and then
// to 7.
TEST_F(NestedComposites, SteppingOverRunsThroughTheInsideToTheNextStopAtTheSameDepthOrOutside)
{
    manager()->createSim();
    stepInto(*manager());
    ASSERT_EQ(stop(), (Stop{first, scene()}));
    stepOver(*manager());
    EXPECT_EQ(stop(), (Stop{outer, scene()})) << "from the top level, over both composites";
    stepOver(*manager());
    EXPECT_EQ(stop(), (Stop{last, scene()}));

    // The simulation rests at NOT 2, the last block, so this step over wraps round to NOT 1 in the
    // next cycle. The step into after it enters both composites, and the assertion on NOT 12
    // covers the two moves together.
    stepOver(*manager());
    stepInto(*manager());
    ASSERT_EQ(stop(), (Stop{innermost, inner->innerScene()}));
    stepOver(*manager());
    EXPECT_EQ(stop(), (Stop{inner, outer->innerScene()})) << "from inside, out to the enclosing composite";
    stepOver(*manager());
    EXPECT_EQ(stop(), (Stop{outer, scene()}));
    manager()->destroySim();
}

TEST_F(NestedComposites, ABreakpointOnTheInnerCompositeStopsWhereItIsLeft)
{
    // Set before createSim, so the breakpoint has to be carried into the simulation when it is
    // compiled. The companion fixture below changes breakpoints after that point.
    manager()->setBreakpoint(inner, true);
    manager()->createSim();
    int finished = 0;
    QMetaObject::Connection const c = QObject::connect(manager(), &SimManager::finished, [&finished] { ++finished; });
    // The watch is created before start and lives to the end of the case, so the wait and
    // destroySim both fall under its time limit.
    SimulationBound::RunWatch const run("the run to the breakpoint");
    manager()->start();
    ASSERT_TRUE(run.waitFor([&finished] { return finished > 0; }));
    // The lambda refers to the local counter, so the connection must not outlive it.
    QObject::disconnect(c);
    EXPECT_EQ(stop(), (Stop{inner, outer->innerScene()}));
    manager()->destroySim();
}

// The numbers follow evaluation, not block ids: blocks 1, 12 and 2 get 1, 2 and 3. Composite 3
// holds NOT 12 and composite 7 holds composite 3, so both have a numbered block inside, stay
// without a number and leave no gap in the count.
TEST_F(NestedComposites, OnlyBlocksWithoutNumberedBlocksInsideAreNumbered)
{
    manager()->createSim();
    EXPECT_EQ(first->simOrderNumber(), 1);
    EXPECT_EQ(innermost->simOrderNumber(), 2);
    EXPECT_EQ(last->simOrderNumber(), 3);
    EXPECT_EQ(inner->simOrderNumber(), std::nullopt);
    EXPECT_EQ(outer->simOrderNumber(), std::nullopt);
    manager()->destroySim();
}

// Register 100 -> composite 7 { composite 3 { NOT 12 -> register 201 } }, beside NOT 2 from
// register 100 to register 200. Neither composite has an output, so the write of register 201 is
// the last element evaluated inside both: a breakpoint on either takes effect there.
struct SharedStopCase {
    char const* name;
    // Whether the breakpoint on that composite stays set once the simulation exists. Both are set
    // at first, so false means released, not never set.
    bool outerKept, innerKept;
};

// Makes GoogleTest show the row's name rather than the raw bytes of the struct.
void PrintTo(SharedStopCase const& row, std::ostream* out)
{
    *out << row.name;
}

class CompositesLeftTogether : public SimulatorTest, public ::testing::WithParamInterface<SharedStopCase> {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(2)}, wires.in, wires.out);
        // Register 100 feeds composite 7 as well as NOT 2. The wire inside each composite is
        // handed on to the next level: sevenSink.in feeds composite 3, and threeSink.in feeds NOT
        // 12.
        SimulatedDiagrams::SinkComposite const sevenSink =
            SimulatedDiagrams::addSinkComposite(scene(), BlockIdNumber(7), wires.in);
        SimulatedDiagrams::SinkComposite const threeSink = SimulatedDiagrams::addSinkComposite(
            sevenSink.composite->innerScene(), BlockIdNumber(3), sevenSink.in);
        outer = sevenSink.composite;
        inner = threeSink.composite;
        GraphicsScene* inside = inner->innerScene();
        Element* twelve = SimulatedDiagrams::addTypedElement(inside, notType, BlockIdNumber(12), 390, 39);
        twelve->inputs().typedPins()[0]->connect(threeSink.in);
        SimulatedDiagrams::addOutputRegisterAt(inside, twelve->outputs().typedPins()[0], 1300, 201);
    }

    SimManager* manager() const { return diagram->simManager(); }

    Composite* outer = nullptr;
    Composite* inner = nullptr;
};

// Both breakpoints take effect at one element, the write of register 201, so releasing one must
// not clear the stop that the other still needs. The third row checks the opposite: with both
// released, no stop may be left behind.
TEST_P(CompositesLeftTogether, ReleasingOneBreakpointKeepsTheOther)
{
    SharedStopCase const& c = GetParam();
    manager()->setRealtime(false);
    manager()->setBreakpoint(outer, true);
    manager()->setBreakpoint(inner, true);
    manager()->createSim();
    // The release comes after createSim, so it acts on the compiled simulation, where the two
    // breakpoints already share their place.
    if (!c.outerKept)
        manager()->setBreakpoint(outer, false);
    if (!c.innerKept)
        manager()->setBreakpoint(inner, false);
    int finished = 0;
    QMetaObject::Connection const connection =
        QObject::connect(manager(), &SimManager::finished, [&finished] { ++finished; });
    {
        // The inner block ends the watch once the run is paused, so its time limit covers the
        // start, the wait and the pause but not the checks that follow.
        SimulationBound::RunWatch const run("the run to a break or to 100 ms");
        manager()->start();
        // Two ways out: a row that keeps a breakpoint ends by finishing, while the row without any
        // would run on for good and ends once the simulated clock shows 100 ms.
        ASSERT_TRUE(run.waitFor(
            [this, &finished] { return finished > 0 || manager()->runningTime() >= QTime(0, 0, 0, 100); }));
        // Brings a run that met no breakpoint to rest, so that the clock read below no longer
        // moves.
        manager()->pause();
    }
    QObject::disconnect(connection);
    bool const broke = c.outerKept || c.innerKept;
    // Both halves are needed. With InnerKept the run finishes with the clock still at zero, so the
    // left side is true and so is broke. With BothReleased the clock has reached at least 100 ms,
    // so the left side is false whether or not pausing also sent finished.
    EXPECT_EQ(finished > 0 && manager()->runningTime() == QTime(0, 0, 0, 0), broke)
        << "a break in the first cycle, before its end advanced the clock";
    manager()->destroySim();
}

// Both kept is not among the rows, since it would release nothing.
INSTANTIATE_TEST_SUITE_P(SimulationTables, CompositesLeftTogether,
                         ::testing::Values(SharedStopCase{"OuterKept", true, false},
                                           SharedStopCase{"InnerKept", false, true},
                                           SharedStopCase{"BothReleased", false, false}),
                         ByCaseName());

class SimulationTables : public SimulatorTest {};

// The counterpart of the nested case: this composite holds no numbered block, so it takes a number
// itself. Blocks 1, 5 and 2 get 1, 2 and 3, and without the composite's number NOT 2 would move up
// to 2.
TEST_F(SimulationTables, ACompositeOfPassThroughWiringIsNumberedLikeABlock)
{
    // Register 100 -> NOT 1 -> composite 5 (wiring only) -> NOT 2 -> register 200.
    SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
    HorWire* into = addHorWire(scene(), 52);
    HorWire* outOf = addHorWire(scene(), 52);
    Element* before = SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(1)}, wires.in, into).first();
    Composite* pass = SimulatedDiagrams::addPassComposite(scene(), BlockIdNumber(5), into, outOf).composite;
    Element* after = SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(2)}, outOf, wires.out).first();
    diagram->simManager()->createSim();
    EXPECT_EQ(before->simOrderNumber(), 1);
    EXPECT_EQ(pass->simOrderNumber(), std::optional<ElementSimOrderNumber>(2));
    EXPECT_EQ(after->simOrderNumber(), 3);
    diagram->simManager()->destroySim();
}

TEST_F(SimulationTables, AnUnconnectedPinKeepsItsPlaceSoTheNextPinShowsItsOwnNet)
{
    // AND 4 with its first input open and its second on register 101, writing register 200.
    Element* gate = SimulatedDiagrams::addTypedElement(scene(), andType, BlockIdNumber(4), 260, 39);
    HorWire* second = SimulatedDiagrams::addInputRegisterAt(scene(), gate->inputs().typedPins()[1], 130, 101);
    HorWire* output = SimulatedDiagrams::addOutputRegisterAt(scene(), gate->outputs().typedPins()[0], 520, 200);
    QString const path = writeDiagram();
    // Declared before the thread that is given its address, so it is destroyed after it. The
    // thread is never started: its construction alone has to fill the tables that are checked
    // below.
    PublishedSimData published(diagram.get());
    SimulatorThread thread(path, &published, LowLevelSimulator::Options());

    // A second simulator compiled from the same file supplies the expected net indices,
    // independently of the published tables.
    LowLevelSimulator const sim(path, LowLevelSimulator::Options());
    int const element = elementOf(sim, LowLevelSimulator::NodeType::Regular, 4);
    ASSERT_GE(element, 0);
    QList<int> const inputs = sim.elementInputNets(element);
    // The open input still counts, so the list has two entries and the connected pin is at index
    // 1. If the open pin were dropped, the wire on the second pin would be matched with the entry
    // of the first.
    ASSERT_EQ(inputs.size(), 2);
    ASSERT_TRUE(published.hasNet(second));
    EXPECT_EQ(published.netIndexOfWire(second), inputs.at(1));
    ASSERT_TRUE(published.hasNet(output));
    EXPECT_EQ(published.netIndexOfWire(output), sim.elementOutputNets(element).value(0));
}

} // namespace
