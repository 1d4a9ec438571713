/*
 * Checks the store that links a diagram's nets to simulator nets and keeps their values, forced
 * values, changed marks and run state, with no simulator running. A test binds wires to indices,
 * hands over a whole array of values and reads them back by wire. Changed marks also need
 * clearLastEval() before the values of the stop and setLastEval() after them.
 */
#include "simulator/PublishedSimData.h"

#include "SimulatorTest.h"

#include "items/Element.h"
#include "items/ElementOut.h"

#include <stdexcept>
#include <vector>

namespace {

// Two nets of the inverting chain, bound by hand to simulator nets.
class PublishedSimDataTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        addInvertingChain();
        published = std::make_unique<PublishedSimData>(diagram.get());
        published->resizeNetIndexTable(8);
    }

    // Pads with zeros to the size of the index table, since a shorter array makes setNetValues()
    // throw.
    std::vector<unsigned short> values(std::vector<unsigned short> v) const
    {
        v.resize(8, 0);
        return v;
    }

    std::unique_ptr<PublishedSimData> published;
};

TEST_F(PublishedSimDataTest, UnboundWiresHaveNoNetAndNoValue)
{
    EXPECT_FALSE(published->hasNet(in));
    published->setNetValues(values({7, 7, 7}));
    EXPECT_EQ(published->netValue(in), 0);
    EXPECT_FALSE(published->hasNetChanged(in));
    EXPECT_TRUE(published->forcedNetWires().isEmpty());
}

TEST_F(PublishedSimDataTest, ValuesFollowTheBoundNetsButNeverNetZero)
{
    published->bindWire(in, 3);
    published->bindWire(in, 3);
    // Index 0 stands for no net, so the 9 at that index never reaches the wire.
    published->bindWire(out, 0);
    published->setNetValues(values({9, 0, 0, 4}));
    EXPECT_EQ(published->netIndexOfWire(in), 3);
    EXPECT_EQ(published->netValue(in), 4);
    EXPECT_FALSE(published->hasNet(out));
    EXPECT_THROW(published->setNetValues({0, 1}), std::out_of_range);
}

TEST_F(PublishedSimDataTest, TwoNetsMeetingInOneSimulatorNetBecomeOneRecord)
{
    published->bindWire(in, 2);
    published->bindWire(out, 5);
    // Moving out to the index of in joins both nets into one record, which keeps index 5: it shows
    // the 8 there, not the 6 at index 2.
    published->bindWire(out, 2);
    QVector<AbstractWire*> const merged = published->netWires(in);
    EXPECT_TRUE(merged.contains(in) && merged.contains(out));
    EXPECT_EQ(published->netWires(out), merged);
    published->setNetValues(values({0, 0, 6, 0, 0, 8}));
    EXPECT_EQ(published->netValue(in), 8) << "the highest bound index wins";
    published->forceNet(out, 3);
    EXPECT_TRUE(published->isNetForced(in));
    EXPECT_EQ(published->forcedNetWires().size(), 1);
}

TEST_F(PublishedSimDataTest, ChangedMarksCompareTheStopWithTheStart)
{
    published->bindWire(in, 1);
    published->bindWire(out, 2);
    published->setNetValues(values({0, 1, 1}));
    // Takes the present values, 1 and 1, as the start; the stop then has 1 and 0, so only out
    // counts as changed.
    published->clearLastEval();
    published->setNetValues(values({0, 1, 0}));
    published->setLastEval(SimLastEval{scene(), chain[0], chain[0]});
    EXPECT_FALSE(published->hasNetChanged(in));
    EXPECT_TRUE(published->hasNetChanged(out));
    EXPECT_EQ(published->lastEval().block, chain[0]);
    published->clearLastEval();
    EXPECT_FALSE(published->hasNetChanged(out));
    EXPECT_EQ(published->lastEval(), SimLastEval());
}

TEST_F(PublishedSimDataTest, AResetKeepsOnlyTheForcedValues)
{
    published->bindWire(in, 1);
    published->bindWire(out, 2);
    published->setNetValues(values({0, 1, 1}));
    published->forceNet(in, 5);
    published->setRunning(true);
    published->setSimulatedTime(1234);
    published->reset();
    EXPECT_EQ(published->netValue(in), 5);
    EXPECT_EQ(published->netValue(out), 0);
    EXPECT_FALSE(published->running.get());
    EXPECT_EQ(published->simulatedTime.get(), 0);
    // Unlike clearLastEval(), a reset leaves the diagram's scene in the record, without blocks.
    EXPECT_EQ(published->lastEval(), (SimLastEval{scene(), nullptr, nullptr}));
}

TEST_F(PublishedSimDataTest, OrderNumbersGoToTheListedBlocks)
{
    // Numbers are list positions counted from 1, whatever the place in the chain.
    published->applySimOrderNumbers({chain[2], chain[0]});
    EXPECT_EQ(chain[2]->simOrderNumber(), 1);
    EXPECT_EQ(chain[0]->simOrderNumber(), 2);
    published->applySimOrderNumbers({});
    EXPECT_EQ(chain[2]->simOrderNumber(), 1) << "elements keep their numbers";
}

} // namespace
