/*
 * Checks the helpers that turn item and floating-point rectangles into enclosing ones: an item
 * united with its descendants, a list of items rounded out to whole units, and the edges of one
 * rectangle. Right and bottom edges are inclusive, as in QRect. The table at the end runs each
 * rectangle through both alignedEdges, in 64 bits, and alignedRect, in int.
 */
#include "CaseName.h"
#include "EditorTest.h"

#include "items/ItemRects.h"

#include <QGraphicsRectItem>

#include <limits>
#include <ostream>

namespace {

TEST(BoundingRectWithChildren, UnitesDescendantsMovedByTheirAncestors)
{
    QGraphicsRectItem item(0, 0, 20, 20);
    item.setPos(10, 10);
    auto* child = new QGraphicsRectItem(0, 0, 30, 30, &item);
    child->setPos(5, 5);
    auto* grandChild = new QGraphicsRectItem(0, 0, 1, 1, child);
    grandChild->setPos(100, 0);
    // Without a pen each bounding rectangle is the plain rectangle; a pen would widen it by half
    // its width.
    child->setPen(Qt::NoPen);
    grandChild->setPen(Qt::NoPen);
    item.setPen(Qt::NoPen);
    // The grandchild starts at 10 + 5 + 100 = 115 and ends at 116, the child ends at 15 + 30 = 45,
    // so the size is 116 - 10 by 45 - 10.
    EXPECT_EQ(boundingRectWithChildren(&item), QRectF(10, 10, 106, 35));
}

class ItemsAlignedRect : public EditorTest {};

TEST_F(ItemsAlignedRect, NoItemsGiveTheNullRectangle)
{
    EXPECT_TRUE(itemsAlignedRect({}).isNull());
}

TEST_F(ItemsAlignedRect, FractionalRectangleIsRoundedOutward)
{
    auto* a = addFake<FakeElement>(scene(), 1, 2);
    a->size.set(QSizeF(10.5, 10.25));
    // The right edge 11.5 grows to 12 and the bottom 12.25 to 13, which leaves 11 by 11 units from
    // (1, 2).
    EXPECT_EQ(itemsAlignedRect({a}), QRect(1, 2, 11, 11));
    auto* b = addFake<FakeElement>(scene(), 100, -40);
    EXPECT_EQ(itemsAlignedRect({a, b}), QRect(QPoint(1, -40), QPoint(125, 12)));
}

struct AlignedEdgesCase {
    char const* name;
    QRectF rect;
    AlignedEdges edges;
    // `alignedRect`: the edges, cut to int's range.
    QRect aligned;
};

void PrintTo(AlignedEdgesCase const& c, std::ostream* os)
{
    *os << c.name;
}

class AlignedEdgesTest : public ::testing::TestWithParam<AlignedEdgesCase> {};

TEST_P(AlignedEdgesTest, EnclosesTheRectangleIn64Bits)
{
    AlignedEdgesCase const& c = GetParam();
    AlignedEdges const e = alignedEdges(c.rect);
    EXPECT_EQ(e.left, c.edges.left);
    EXPECT_EQ(e.top, c.edges.top);
    EXPECT_EQ(e.right, c.edges.right);
    EXPECT_EQ(e.bottom, c.edges.bottom);
    EXPECT_EQ(alignedRect(c.rect), c.aligned);
}

// Kept in 64 bits because intMax - intMin in the table below would overflow int.
constexpr qint64 intMin = std::numeric_limits<int>::min();
constexpr qint64 intMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Rectangles, AlignedEdgesTest,
    ::testing::Values(
        AlignedEdgesCase{"whole units", QRectF(1, 2, 10, 20), {1, 2, 10, 21}, QRect(1, 2, 10, 20)},
        AlignedEdgesCase{"fractions grow outward", QRectF(1.5, -2.25, 10, 0.5), {1, -3, 11, -2},
                         QRect(QPoint(1, -3), QPoint(11, -2))},
        AlignedEdgesCase{"null rectangle", QRectF(), {0, 0, -1, -1}, QRect()},
        AlignedEdgesCase{"up to the ends of int", QRectF(intMin, intMin, intMax - intMin + 1.0, 1),
                         {intMin, intMin, intMax, intMin},
                         QRect(QPoint(intMin, intMin), QPoint(intMax, intMin))},
        AlignedEdgesCase{"beyond the ends of int", QRectF(intMin - 10.5, 0, intMax - intMin + 30.0, 1),
                         {intMin - 11, 0, intMax + 19, 0}, QRect(QPoint(intMin, 0), QPoint(intMax, 0))}),
    ByCaseName());

} // namespace
