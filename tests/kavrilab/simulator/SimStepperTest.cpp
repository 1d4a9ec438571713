/*
 * Drives a SimStepper through single steps, step-overs, loops and whole cycles, and checks where
 * each run stops, what the nets then hold and how far the simulated time has moved. All tests but
 * the last share a fixture that wires three NOTs in a row, builds the stepper from the written
 * diagram and looks up the indexes the tests need. Marks and forced values stay in the stepper, so
 * within a test each run goes on from where the one before it ended. The run helpers return true
 * when a breakpoint or a watched change ended the run, and false otherwise.
 */
#include "simulator/SimStepper.h"

#include "SimulatorTest.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using NodeType = LowLevelSimulator::NodeType;

constexpr unsigned short stepperClock = 10;

// The inverting chain: register 100 -> NOT 9 -> NOT 5 -> NOT 2 -> register 200. With register 100
// at 0 the three outputs are 1, 0 and 1.
class SimStepperTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        addInvertingChain();
        // The chain has to be in the diagram before writeDiagram() is called, since the stepper is
        // built from its result.
        stepper = std::make_unique<SimStepper>(writeDiagram(), LowLevelSimulator::Options());
        nine = elementOf(*stepper, NodeType::Regular, 9);
        five = elementOf(*stepper, NodeType::Regular, 5);
        two = elementOf(*stepper, NodeType::Regular, 2);
        // The tests count on this order, with NOT 9 evaluated first and NOT 2 last. A fatal
        // failure in SetUp() keeps the test body from running with useless indexes.
        ASSERT_TRUE(nine >= 0 && five > nine && two > five);
        last = static_cast<int>(stepper->lastElementIndex());
        input = registerNet(*stepper, NodeType::InRegister, 100);
        output = registerNet(*stepper, NodeType::OutRegister, 200);
    }

    // An index left at -1 becomes the largest size_t, so at() throws instead of reading out of
    // range.
    unsigned short net(int index) const { return stepper->allNetValues().at(static_cast<std::size_t>(index)); }
    int stoppedAt() const { return static_cast<int>(stepper->lastStopIndex()); }

    std::unique_ptr<SimStepper> stepper;
    int nine = -1, five = -1, two = -1, last = -1;
    int input = -1, output = -1;
};

TEST_F(SimStepperTest, StartsAtTheEndOfAProgramCycle)
{
    EXPECT_EQ(stepper->elementCount(), 8);
    EXPECT_EQ(stepper->lastElementIndex(), 7u);
    EXPECT_EQ(stepper->lastStopIndex(), 7u);
    EXPECT_EQ(stepper->netCount(), 4096);
    EXPECT_EQ(stepper->simulatedTime(), 0);
}

TEST_F(SimStepperTest, WithoutFlagsEveryStepIntoRunsOneCycle)
{
    // This step leaves the end of the cycle and halts at element 0. The time is read only after
    // it, so each step below covers one full round: the third ends at start + 30.
    stepInto(*stepper, stepperClock);
    std::int64_t const start = stepper->simulatedTime();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(stepInto(*stepper, stepperClock));
        EXPECT_EQ(stepper->lastStopIndex(), 0u);
        EXPECT_EQ(stepper->simulatedTime(), start + k * stepperClock);
        EXPECT_EQ(net(output), 1);
    }
}

TEST_F(SimStepperTest, StepsStopAfterTheMarkedElementsAndGoOnIntoTheNextCycle)
{
    stepper->setStopBefore(nine);
    stepper->setStopBefore(two);
    struct Stop {
        int element;
        std::int64_t time;
    };
    // The first step runs from the end of the cycle the run starts at.
    std::vector<Stop> const expected = {{nine, 0}, {two, 0}, {nine, stepperClock}, {two, stepperClock}};
    // The time moves on when a run passes the end element. The first two stops belong to the cycle
    // at 0; the third comes after the wrap, at 10.
    for (Stop const& s : expected) {
        EXPECT_FALSE(stepInto(*stepper, stepperClock));
        EXPECT_EQ(stoppedAt(), s.element);
        EXPECT_EQ(stepper->simulatedTime(), s.time);
    }
    // The values the element has just produced are there; the next element has not run.
    stepper->forceNet(input, 1);
    EXPECT_FALSE(stepInto(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), nine);
    EXPECT_EQ(net(outputNetOf(*stepper, 9)), 0);
    // NOT 5 would turn to 1 on reading the new 0. It still holds the 0 of the cycle before, which
    // shows that it has not run.
    EXPECT_EQ(net(outputNetOf(*stepper, 5)), 0);
}

TEST_F(SimStepperTest, ACycleRunIgnoresStopsAndEndsAtBreakpoints)
{
    stepper->setStopBefore(nine);
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stepper->simulatedTime(), stepperClock);
    stepper->setBreakpoint(five, true);
    EXPECT_TRUE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), five);
    // The breakpoint's element has run; the next run goes on from there to the end of the cycle.
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
    // The second cycle took two runs, one up to NOT 5 and one for the rest, but it counts once:
    // the time is 20, not 30.
    EXPECT_EQ(stepper->simulatedTime(), 2 * stepperClock);
    EXPECT_TRUE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), five);
    stepper->setBreakpoint(five, false);
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
}

TEST_F(SimStepperTest, AWatchedChangeEndsTheRunAtTheNextStopOnChange)
{
    // The watch picks the net; the stop-on-change mark picks the element at which a pending change
    // ends the run.
    stepper->setNetWatched(outputNetOf(*stepper, 9), true);
    stepper->setStopOnChange(last);
    // NOT 9 goes from 0 to 1 in the first cycle; the change is pending until the end element.
    EXPECT_TRUE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), last);
    // NOT 9 stays at 1 in this cycle, and the change already reported does not end a second run.
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
    stepper->setStopOnChange(nine);
    stepper->forceNet(input, 1);
    // Register 100 is now 1, so NOT 9 falls from 1 to 0. Its own mark ends the run there, before
    // the end element, which is still marked too.
    EXPECT_TRUE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), nine);
}

TEST_F(SimStepperTest, AForcedNetKeepsItsValueAndNeverChanges)
{
    int const forced = outputNetOf(*stepper, 9);
    stepper->forceNet(forced, 0);
    stepper->setNetWatched(forced, true);
    // With every element marked, a change would end the run wherever it came up.
    for (int e = 0; e <= last; ++e)
        stepper->setStopOnChange(e);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(runCycle(*stepper, stepperClock));
        EXPECT_EQ(net(forced), 0);
        // NOT 5 reads the forced 0.
        EXPECT_EQ(net(output), 0);
    }
    stepper->unforceNet(forced);
    // Releasing the net does not restore a value. The 0 stays until NOT 9 writes its 1 in the next
    // cycle, and that write is the watched change.
    EXPECT_EQ(net(forced), 0);
    EXPECT_TRUE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(net(forced), 1);
}

// A net keeps being watched or forced as long as either mark is on it, whatever marks other nets
// gain or lose, and however often a mark is set or cleared.
TEST_F(SimStepperTest, MarksComeAndGoPerNetAndFlag)
{
    int const nineOut = outputNetOf(*stepper, 9);
    stepper->setNetWatched(nineOut, true);
    stepper->setNetWatched(nineOut, true);
    // Clearing marks that were never set must leave the watch on NOT 9 alone.
    stepper->setNetWatched(output, false);
    stepper->unforceNet(input);
    stepper->setStopOnChange(last);
    EXPECT_TRUE(runCycle(*stepper, stepperClock)) << "NOT 9 goes from 0 to 1";

    // One clear has to undo both sets above, because a mark is either on or off and is not
    // counted.
    stepper->setNetWatched(nineOut, false);
    stepper->forceNet(nineOut, 0);
    stepper->setNetWatched(nineOut, true);
    stepper->setNetWatched(nineOut, false);
    EXPECT_FALSE(runCycle(*stepper, stepperClock)) << "a forced net never changes";
    EXPECT_EQ(net(nineOut), 0) << "still forced once its watch is gone";
    EXPECT_EQ(net(output), 0);

    stepper->unforceNet(nineOut);
    // NOT 9 does go from 0 to 1 here and the end element still stops on changes, so a leftover
    // watch would make this run return true.
    EXPECT_FALSE(runCycle(*stepper, stepperClock)) << "nothing is watched";
    EXPECT_EQ(net(nineOut), 1);
    EXPECT_EQ(net(output), 1);
}

TEST_F(SimStepperTest, StepOverRunsThroughDeeperElements)
{
    stepper->setStopBefore(nine);
    stepper->setStopBefore(five);
    stepper->setStopBefore(two);
    stepper->setElementDepth(five, 1);
    ASSERT_FALSE(stepInto(*stepper, stepperClock));
    ASSERT_EQ(stoppedAt(), nine);
    // NOT 5 has a stop mark as well, but at depth 1 it lies deeper than NOT 9 at depth 0, where
    // the step starts, so the step passes it.
    EXPECT_FALSE(stepOver(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), two);
    // From depth 1 the next stop at depth 1 or 0 ends it.
    ASSERT_FALSE(stepInto(*stepper, stepperClock));
    ASSERT_FALSE(stepInto(*stepper, stepperClock));
    ASSERT_EQ(stoppedAt(), five);
    EXPECT_FALSE(stepOver(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), two);
}

TEST_F(SimStepperTest, ALoopComesBackToWhereItStarted)
{
    stepper->setStopBefore(nine);
    stepper->setStopBefore(five);
    stepper->setStopBefore(two);
    ASSERT_FALSE(stepInto(*stepper, stepperClock));
    ASSERT_FALSE(stepInto(*stepper, stepperClock));
    ASSERT_EQ(stoppedAt(), five);
    // The loop passes the stop marks on NOT 2 and NOT 9 without ending, and wraps once, which
    // takes the time from 0 to 10.
    EXPECT_FALSE(loop(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), five);
    EXPECT_EQ(stepper->simulatedTime(), stepperClock);
}

TEST_F(SimStepperTest, ResetClearsAllButTheForcedNets)
{
    // A NOT takes any nonzero word as true, so 0x8000 gives 0, 1 and 0 along the chain.
    stepper->forceNet(input, 0x8000);
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
    ASSERT_EQ(net(outputNetOf(*stepper, 9)), 0);
    ASSERT_EQ(net(output), 0);
    // The 3 stays in the net after the release, which leaves the reset a value to clear in the
    // very last cell.
    stepper->forceNet(4095, 3);
    stepper->unforceNet(4095);
    stepper->reset();
    std::vector<unsigned short> values = stepper->allNetValues();
    EXPECT_EQ(values[static_cast<std::size_t>(input)], 0x8000);
    // With the one forced value blanked out, every cell must count as zero, including the 1 that
    // NOT 5 had produced.
    values[static_cast<std::size_t>(input)] = 0;
    EXPECT_EQ(std::count(values.begin(), values.end(), 0), 4096);
    EXPECT_EQ(stepper->simulatedTime(), 0);
    EXPECT_EQ(stepper->lastStopIndex(), stepper->lastElementIndex());
}

TEST_F(SimStepperTest, SettersRefuseIndexesBeyondTheTables)
{
    // Each index is the first one past its table, 8 for the elements and 4096 for the nets, so a
    // bound that is off by one shows up.
    EXPECT_THROW(stepper->setBreakpoint(stepper->elementCount(), true), std::out_of_range);
    EXPECT_THROW(stepper->setNetWatched(4096, true), std::out_of_range);
    EXPECT_THROW(stepper->forceNet(4096, 1), std::out_of_range);
    EXPECT_THROW(stepper->unforceNet(4096), std::out_of_range);
    // Nothing was set: a cycle runs to its end.
    EXPECT_FALSE(runCycle(*stepper, stepperClock));
    EXPECT_EQ(stoppedAt(), stepper->elementCount() - 1);
}

// AI1 -> DO1 and AI1 -> AO2 on the device type 10, whose register DO1 holds a bit: asking which
// cells hold bits changes none of them.
TEST_F(SimulatorTest, TheBitCellsAreTheBitRegistersOfTheDiagramsController)
{
    SimulatedDiagrams::addWordIntoBitRegister(diagram.get(), 0x500, 0x800, 0x900, 0x901);
    SimStepper stepper(writeDiagram(), LowLevelSimulator::Options());
    int const word = registerNet(stepper, NodeType::InRegister, 0x500);
    int const bit = registerNet(stepper, NodeType::OutRegister, 0x800);
    int const copy = registerNet(stepper, NodeType::OutRegister, 0x901);
    // Net 0 has a row of its own in the table below, so none of the three registers may resolve to
    // it.
    ASSERT_TRUE(word > 0 && bit > 0 && copy > 0);
    stepper.forceNet(word, 300);
    EXPECT_FALSE(runCycle(stepper, stepperClock));
    struct Case {
        int net;
        bool bit;
        unsigned short value;
    };
    // 300 is even, so the 1 in the bit register shows that a nonzero word becomes 1; keeping the
    // lowest bit would give 0. The copy gets the word unchanged.
    Case const cases[] = {{bit, true, 1}, {copy, false, 300}, {word, false, 300}, {0, false, 0}};
    for (Case const& c : cases) {
        // The question comes before the read, so a query that altered the cell would show in the
        // value.
        EXPECT_EQ(stepper.isBitCell(c.net), c.bit) << c.net;
        EXPECT_EQ(stepper.allNetValues().at(static_cast<std::size_t>(c.net)), c.value) << c.net;
    }
}

} // namespace
