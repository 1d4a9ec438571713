/*
 * Runs the whole legacy fixture catalogue through convertToV9 and compares the result with the
 * hand-written golden bodies. The parameterised tests take one fixture at a time for its output,
 * its repeatability and its truncations; the two plain tests check the label width and the version
 * pairs that the catalogue relies on.
 */
#include "LegacyFixtures.h"

#include "lgcykfd/ElementTypeTable.h"
#include "lgcykfd/LegacyKfd.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

class LegacyFixturesTest : public testing::TestWithParam<LegacyFixture> {};

TEST_P(LegacyFixturesTest, ConvertsToItsGoldenBody)
{
    // Hex text, so that a difference shows as the bytes that differ.
    EXPECT_EQ(LegacyKfd::convertToV9(GetParam().body, GetParam().version).toHex().toStdString(),
        GetParam().golden.toHex().toStdString());
}

TEST_P(LegacyFixturesTest, ConvertsToTheSameBytesEachTime)
{
    EXPECT_EQ(LegacyKfd::convertToV9(GetParam().body, GetParam().version),
        LegacyKfd::convertToV9(GetParam().body, GetParam().version));
}

// Past the end of a cut body every field would read as zero and no section would reach its end.
TEST_P(LegacyFixturesTest, EveryTruncationIsRefusedAsADamagedBody)
{
    QByteArray const& body = GetParam().body;
    // Runs from the empty body to one byte short of the whole, which itself must convert.
    for (int size = 0; size < body.size(); ++size) {
        try {
            LegacyKfd::convertToV9(body.left(size), GetParam().version);
            ADD_FAILURE() << "a body cut to " << size << " bytes was converted";
        } catch (LegacyKfd::ExceptionUnknownVersion const&) {
            ADD_FAILURE() << "a body cut to " << size << " bytes was taken for an unknown version";
        } catch (LegacyKfd::Exception const&) {
        }
    }
}

// The fixture's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, LegacyFixturesTest, testing::ValuesIn(legacyFixtures()),
    [](testing::TestParamInfo<LegacyFixture> const& info) { return std::string(info.param.name); });

TEST(LegacyFixtureFonts, VerticalLabelWidthLiesInTheRangeTheGoldenBodiesAbsorb)
{
    int const width = LegacyKfd::labelTextWidth(QString::fromLatin1(legacyFixtureVerticalLabel));
    EXPECT_GE(width, legacyFixtureLabelWidthMin);
    EXPECT_LE(width, legacyFixtureLabelWidthMax);
}

TEST(LegacyFixtureVersions, TwoAndThreeAndSevenAndEightReadAlike)
{
    std::vector<LegacyFixture> const& fixtures = legacyFixtures();
    // Picked by position: a fixture inserted ahead of index 1 or 6 would shift which body is read
    // here.
    QByteArray const v3 = fixtures[1].body;
    EXPECT_EQ(LegacyKfd::convertToV9(v3, 2), LegacyKfd::convertToV9(v3, 3));
    QByteArray const v8 = fixtures[6].body;
    EXPECT_EQ(LegacyKfd::convertToV9(v8, 7), LegacyKfd::convertToV9(v8, 8));
}

} // namespace
