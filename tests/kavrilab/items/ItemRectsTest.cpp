#include "EditorTest.h"

#include "items/ItemRects.h"

#include <QGraphicsRectItem>

namespace {

TEST(BoundingRectWithChildren, UnitesDescendantsMovedByTheirAncestors)
{
    QGraphicsRectItem item(0, 0, 20, 20);
    item.setPos(10, 10);
    auto* child = new QGraphicsRectItem(0, 0, 30, 30, &item);
    child->setPos(5, 5);
    auto* grandChild = new QGraphicsRectItem(0, 0, 1, 1, child);
    grandChild->setPos(100, 0);
    child->setPen(Qt::NoPen);
    grandChild->setPen(Qt::NoPen);
    item.setPen(Qt::NoPen);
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
    EXPECT_EQ(itemsAlignedRect({a}), QRect(1, 2, 11, 11));
    auto* b = addFake<FakeElement>(scene(), 100, -40);
    EXPECT_EQ(itemsAlignedRect({a, b}), QRect(QPoint(1, -40), QPoint(125, 12)));
}

} // namespace
