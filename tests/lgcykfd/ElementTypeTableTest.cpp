/*
 * Checks the per-type facts that the conversion relies on: element width, pin counts and the
 * legacy index of each pin, then the label width and the turning of label offsets. The
 * parameterised test takes one ElementTypeCase per layout and compares the lookups with it.
 * Separate tests sweep the range of types and check the label arithmetic.
 */
#include "lgcykfd/ElementTypeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <vector>

using namespace LegacyKfd;

namespace {

struct ElementTypeCase {
    unsigned short type;
    int width;
    // The position in the list is the input number and the value is its legacy pin index: {2, 3,
    // 1} says that input 2 has legacy index 1. The size doubles as the expected count, and
    // legacyOutputs works the same way.
    std::vector<int> legacyInputs;
    std::vector<int> legacyOutputs;
};

class ElementTypeTableTest : public testing::TestWithParam<ElementTypeCase> {};

TEST_P(ElementTypeTableTest, GivesWidthCountsAndLegacyPinIndexes)
{
    ElementTypeCase const& row = GetParam();
    EXPECT_EQ(elementWidth(row.type), row.width);
    // A wrong count ends the test here, so the loops below ask only for pins that exist.
    ASSERT_EQ(inputCount(row.type), static_cast<int>(row.legacyInputs.size()));
    ASSERT_EQ(outputCount(row.type), static_cast<int>(row.legacyOutputs.size()));
    for (std::size_t input = 0; input < row.legacyInputs.size(); ++input)
        EXPECT_EQ(legacyInputIndex(row.type, static_cast<int>(input)), row.legacyInputs[input]) << input;
    for (std::size_t output = 0; output < row.legacyOutputs.size(); ++output)
        EXPECT_EQ(legacyOutputIndex(row.type, static_cast<int>(output)), row.legacyOutputs[output]) << output;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ElementTypeTableTest,
    testing::Values(ElementTypeCase{3, 260, {1, 2}, {0}}, // outputs first
        ElementTypeCase{16, 260, {1}, {0}},
        ElementTypeCase{19, 364, {1, 2}, {0}},
        ElementTypeCase{23, 247, {1, 2}, {0}},
        ElementTypeCase{31, 286, {1, 2, 3}, {0}},
        ElementTypeCase{34, 260, {0}, {1, 2, 3, 4, 5, 6, 7, 8}}, // inputs first
        ElementTypeCase{37, 260, {2, 3, 1}, {0}},                // the last input turned to the front
        ElementTypeCase{38, 260, {0, 1}, {2, 3}},
        ElementTypeCase{41, 260, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1}, {0}},
        ElementTypeCase{46, 260, {2, 3}, {0, 1}},
        ElementTypeCase{47, 286, {0, 1}, {2, 3, 4, 5, 6, 7, 8, 9}},
        ElementTypeCase{48, 286, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0}},
        ElementTypeCase{52, 260, {1, 2, 3, 4, 5}, {0}},
        // Types outside the table read as width 0 with two inputs and one output.
        ElementTypeCase{2, 0, {1, 2}, {0}}, ElementTypeCase{53, 0, {1, 2}, {0}}));

TEST(ElementTypeTableRows, HoldTheFiftyTypesThreeToFiftyTwo)
{
    // Width 0 marks a type that has no row, including 0 and 0xFFFD, which constant and address
    // items use.
    for (unsigned short const type : {0, 1, 2, 53, 0xFFFD})
        EXPECT_EQ(elementWidth(type), 0) << type;
    for (unsigned short type = 3; type <= 52; ++type)
        EXPECT_THAT(elementWidth(type), testing::AnyOf(247, 260, 286, 364)) << type;
}

TEST(LabelTextWidth, IsTheBoundingWidthInArialTwelvePointsPlusFour)
{
    EXPECT_EQ(labelTextWidth(QString()), 4);
    // Measured with the same font at run time, so the expectation also holds where the platform
    // substitutes another font for Arial.
    QFontMetrics const metrics(QFont(QStringLiteral("Arial"), 12));
    EXPECT_EQ(labelTextWidth(QStringLiteral("NET1")), metrics.boundingRect(QStringLiteral("NET1")).width() + 4);
}

// With a text width of 40, the offset (5, -7) becomes x = -7 and y = 5 + 40 = 45.
TEST(LabelTextWidth, RotatedOffsetSwapsTheAxesAndAddsTheWidthToTheNewY)
{
    EXPECT_EQ(rotateLabelOffset(40, QPointF(5, -7)), QPointF(-7, 45));
}

} // namespace
