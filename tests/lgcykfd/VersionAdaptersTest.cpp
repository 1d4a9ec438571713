/*
 * Checks how calls made in the form of old format versions arrive in a BuilderData after passing
 * through the chain of version adapters. The fixture links five adapters, each handing its calls
 * to the next and the last to the builder; tests call the first one and inspect the collected
 * data. They cover the third pin of type 32, point id 0 and the stored database ids. A separate
 * test runs each reader from version 3 to 7 into an adapter that has no next stage.
 */
#include "CaseName.h"
#include "LegacyFixtures.h"

#include "lgcykfd/AdapterV3toV4.h"
#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacyReaders.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <stdexcept>

using namespace LegacyKfd;

namespace {

// The chain from the version-2/3 stage down to a collected diagram.
class AdapterV3toV4Test : public testing::Test {
protected:
    void SetUp() override { adapter.reset(0, 0); }
    BuilderData::Data const& data() const { return builder.data(); }

    // The order of these members matters: each adapter takes the address of the one declared
    // before it, and destruction in reverse order means none outlives its next stage.
    BuilderData builder;
    AdapterV7toV8 toV8{&builder};
    AdapterV6toV7 toV7{&toV8};
    AdapterV5toV6 toV6{&toV7};
    AdapterV4toV5 toV5{&toV6};
    AdapterV3toV4 adapter{&toV5};
};

// Type 32 has its output at legacy pin 0 and its input at 1; pin 2 is the third pin of these
// versions.
TEST_F(AdapterV3toV4Test, ThirdPinOfTypeThirtyTwoBecomesAFreePointBelowTheElement)
{
    adapter.addElement(1, 32, 100, 200);
    // Inverted on purpose: the pin turns into a plain point, so the inversion must not show up in
    // the element's sets checked below.
    adapter.connectPin(1, 2, true, 1, 0);
    adapter.addWire(true, 0, 0, 0, {0}, {});
    adapter.addWire(false, 0, 0, 0, {0}, {});
    ASSERT_EQ(data().horWires.size(), 2u);
    // The free point stands at (100, 200 + 26). The vertical wire through it gets a horizontal
    // wire at y 226, and the horizontal wire gets a vertical one at x 100.
    EXPECT_EQ(data().horWires[0].y, 226);
    EXPECT_TRUE(data().horWires[1].elementInputs.isEmpty());
    EXPECT_TRUE(data().horWires[1].elementOutputs.isEmpty());
    ASSERT_EQ(data().verWires.size(), 2u);
    EXPECT_EQ(data().verWires[1].x, 100);
    EXPECT_TRUE(data().elements[0].invertedInputs.isEmpty());
    EXPECT_TRUE(data().elements[0].invertedOutputs.isEmpty());
}

TEST_F(AdapterV3toV4Test, ConstantOrAddressOnTheThirdPinIsDropped)
{
    adapter.addElement(1, 32, 100, 200);
    adapter.setPinConstant(1, 2, 5, 1);
    adapter.setPinAddress(1, 2, 7, 8, false);
    EXPECT_TRUE(data().constants.empty());
    EXPECT_TRUE(data().inputAddresses.empty());
    EXPECT_TRUE(data().outputAddresses.empty());
    EXPECT_TRUE(data().horWires.empty());
}

// The later of two type-32 elements of one id counts; a reset forgets them.
TEST_F(AdapterV3toV4Test, LatestTypeThirtyTwoElementOfAnIdGivesThePosition)
{
    adapter.addElement(1, 32, 100, 200);
    adapter.addElement(1, 32, 300, 400);
    adapter.connectPin(1, 2, false, 1, 9);
    adapter.addWire(true, 0, 0, 0, {9}, {});
    ASSERT_EQ(data().horWires.size(), 1u);
    // 400 + 26 from the second element; the first would give 226.
    EXPECT_EQ(data().horWires[0].y, 426);
    adapter.reset(0, 0);
    // The id is reused with type 3, whose pin 2 is an ordinary input. If the position of the
    // type-32 element survived the reset, the pin would become a free point and the wire would
    // have no element input.
    adapter.addElement(1, 3, 0, 39);
    adapter.connectPin(1, 2, false, 1, 9);
    adapter.addWire(false, 0, 0, 0, {9}, {});
    ASSERT_EQ(data().horWires.size(), 1u);
    EXPECT_EQ(data().horWires[0].elementInputs.size(), 1);
}

TEST_F(AdapterV3toV4Test, PointIdZeroIsJoinedOnlyWithLinkBits)
{
    adapter.addElement(1, 3, 0, 39);
    // Link bits 0 with point 0 mean no connection, so the wire through point 0 finds no pin.
    adapter.connectPin(1, 1, false, 0, 0);
    adapter.addWire(false, 0, 0, 0, {0}, {});
    EXPECT_TRUE(data().horWires[0].elementInputs.isEmpty());
    adapter.connectPin(1, 2, false, 1, 0);
    adapter.addWire(false, 0, 0, 0, {0}, {});
    ASSERT_EQ(data().horWires[1].elementInputs.size(), 1);
    // Legacy pin 2 is input 1, because pin 0 of type 3 is its output.
    EXPECT_EQ(data().horWires[1].elementInputs[0].pin, 1);
}

TEST_F(AdapterV3toV4Test, PointIdZeroOfThePointsSectionIsPointThirtyTwoThousand)
{
    // Both ids lead to this point: a wire listing 0 and a wire listing 32000 each get a vertical
    // wire at x 52.
    adapter.setPoint(0, 52, 65);
    adapter.addWire(false, 0, 65, 0, {0}, {});
    adapter.addWire(false, 0, 65, 0, {32000}, {});
    ASSERT_EQ(data().verWires.size(), 2u);
    EXPECT_EQ(data().verWires[0].x, 52);
    EXPECT_EQ(data().verWires[1].x, 52);
}

// The stored bits and the signed id expected from them. 0xFFFFFFFF and 0xFFFFFFFE already read as
// -1 and -2, but 0x7FFFFFFF and 0xBFFFFFFF must be mapped to -2 and -3.
struct StoredConstantCase {
    char const* name;
    std::uint32_t stored;
    std::int32_t collected;
};

class AdapterV3toV4ConstantTest : public AdapterV3toV4Test, public testing::WithParamInterface<StoredConstantCase> {};

TEST_P(AdapterV3toV4ConstantTest, StoredDatabaseIdIsDecoded)
{
    adapter.addElement(1, 3, 0, 39);
    adapter.setPinConstant(1, 1, static_cast<qint32>(GetParam().stored), 4);
    ASSERT_EQ(data().constants.size(), 1u);
    EXPECT_EQ(data().constants[0].databaseId, GetParam().collected);
    EXPECT_EQ(data().constants[0].value, 4);
}

INSTANTIATE_TEST_SUITE_P(Codes, AdapterV3toV4ConstantTest,
    testing::Values(StoredConstantCase{"BFFFFFFF", 0xBFFFFFFF, -3}, StoredConstantCase{"7FFFFFFF", 0x7FFFFFFF, -2},
        StoredConstantCase{"FFFFFFFF", 0xFFFFFFFF, -1}, StoredConstantCase{"12", 12, 12},
        StoredConstantCase{"FFFFFFFE", 0xFFFFFFFE, -2}),
    ByCaseName());

// Returns the first fixture of the version by reference, so the list behind legacyFixtures() must
// outlive the call. A missing version throws, which fails the test instead of passing it unread.
LegacyFixture const& fixtureOfVersion(unsigned int version)
{
    for (LegacyFixture const& fixture : legacyFixtures()) {
        if (fixture.version == version)
            return fixture;
    }
    throw std::logic_error("no fixture of the version");
}

// Every operation that a version's reader makes reaches an adapter without a next stage, which
// drops it; the reader still reads to the end.
TEST(VersionAdapters, WithoutANextStageEveryCallIsDropped)
{
    auto read = [](unsigned int version, auto reader, auto& adapter) {
        QDataStream stream(fixtureOfVersion(version).body);
        reader(stream, adapter);
        // Reaching the end shows that dropping calls does not cut the reading short.
        EXPECT_TRUE(stream.atEnd()) << version;
    };
    // Each adapter is paired below with the reader of the version it converts from.
    AdapterV3toV4 toV4(nullptr);
    AdapterV4toV5 toV5(nullptr);
    AdapterV5toV6 toV6(nullptr);
    AdapterV6toV7 toV7(nullptr);
    AdapterV7toV8 toV8(nullptr);
    read(3, readV3, toV4);
    read(4, readV4, toV5);
    read(5, readV5, toV6);
    read(6, readV6, toV7);
    read(7, readV7, toV8);
}

} // namespace
