#include "CaseName.h"

#include "items/StrokedShape.h"
#include "items/TriangleShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct StrokedShapeCase {
    char const* name;
    double scale;
    QPointF offset;
    QColor fill;
    bool antialiased;
};

void PrintTo(StrokedShapeCase const& c, std::ostream* os)
{
    *os << c.name;
}

QImage strokedPicture(StrokedShapeCase const& c, std::function<void(QPainter&)> const& paint)
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
    painter.translate(c.offset);
    painter.scale(c.scale, c.scale);
    // Something under the shape, so that the blending shows.
    painter.fillRect(QRectF(0, 0, 40, 12), QColor(200, 120, 40));
    paint(painter);
    return image;
}

class StrokedShapeTest : public ::testing::TestWithParam<StrokedShapeCase> {};

// The kept outline paints what drawPath paints with the pen and the brush.
TEST_P(StrokedShapeTest, DrawsWhatDrawPathDraws)
{
    StrokedShapeCase const& c = GetParam();
    QPen const pen(QBrush(QColor(15, 97, 58)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPainterPath const path = TriangleShape(7.0, 2.0, 2.5).path().translated(32, 0);
    QImage const expected = strokedPicture(c, [&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(c.fill);
        p.drawPath(path);
    });
    StrokedShape const shape(path, pen);
    QImage const drawn = strokedPicture(c, [&](QPainter& p) {
        shape.draw(&p, c.fill);
        EXPECT_EQ(p.pen(), pen);
        EXPECT_EQ(p.brush(), QBrush(c.fill));
    });
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Painters, StrokedShapeTest,
    ::testing::Values(
        StrokedShapeCase{"whole pixels", 1, QPointF(3, 20), QColor(102, 196, 169), true},
        StrokedShapeCase{"between pixels", 1, QPointF(3.37, 20.5), QColor(102, 196, 169), true},
        StrokedShapeCase{"other fractions", 1, QPointF(41.8, 33.1), QColor(102, 196, 169), true},
        StrokedShapeCase{"transparent fill", 1, QPointF(3.5, 20.25), QColor(Qt::transparent), true},
        StrokedShapeCase{"not antialiased", 1, QPointF(3.37, 20.5), QColor(102, 196, 169), false},
        StrokedShapeCase{"zoomed out", 0.5, QPointF(3.37, 20.5), QColor(102, 196, 169), true},
        StrokedShapeCase{"zoomed in", 1.5, QPointF(-20, 10.5), QColor(102, 196, 169), true}),
    ByCaseName());

} // namespace
