/*
 * Checks the triangle outline, first through the shape class and then directly on the path
 * function, against extents worked out by hand.
 */
#include "items/TriangleShape.h"

#include <QLineF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TriangleShape, DefaultIsTheOutlineOfAnA9R4Triangle)
{
    EXPECT_EQ(TriangleShape().path(), roundedTrianglePath(9, 4));
}

TEST(TriangleShape, BlockPinShapeIsInsetByHalfThePen)
{
    // Half of the pen width 2 comes off the size, 7 - 1 = 6, while the radius 2.5 stays as given.
    EXPECT_EQ(TriangleShape(7.0, 2.0, 2.5).path(), roundedTrianglePath(6, 2.5));
}

TEST(TriangleShape, OutlineReachesTheCornerCirclesOfThePart)
{
    // For (9, 4) the corner centres are (-5, +-5.7737) and (5, 0).
    QRectF const box = roundedTrianglePath(9, 4).boundingRect();
    // 0.866 is a rounded sqrt(3) / 2, which puts h off by about 0.0002, hence the wider tolerance
    // below.
    double const h = 5 / 0.866;
    EXPECT_NEAR(box.left(), -9, 1e-6);
    EXPECT_NEAR(box.right(), 9, 1e-6);
    EXPECT_NEAR(box.top(), -h - 4, 1e-3);
    EXPECT_NEAR(box.bottom(), h + 4, 1e-3);
}

TEST(TriangleShape, RadiusEqualToSizeGivesACircle)
{
    QPainterPath const path = roundedTrianglePath(5, 5);
    for (int i = 0; i <= 20; ++i) {
        QPointF const p = path.pointAtPercent(i / 20.0);
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 5, 0.05) << i;
    }
}

} // namespace
