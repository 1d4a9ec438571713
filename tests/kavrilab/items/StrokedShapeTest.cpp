/*
 * Compares StrokedShape with QPainter::drawPath pixel by pixel. Each case paints the same path
 * twice through strokedPicture, once with drawPath and once with the shape, under the same offset,
 * scale and antialiasing, so a difference can come just from the shape's own drawing. The cases
 * vary position, zoom, fill and pen.
 */
#include "CaseName.h"

#include "items/StrokedShape.h"
#include "items/TriangleShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QColor const outlineColor(15, 97, 58);
QColor const pinFill(102, 196, 169);
QPen const pinPen(QBrush(outlineColor), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

// One painter set-up. Rows that leave out the pen get pinPen, two units wide.
struct StrokedShapeCase {
    char const* name;
    double scale;
    QPointF offset;
    QColor fill;
    bool antialiased;
    QPen pen = pinPen;
};

void PrintTo(StrokedShapeCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Shares colour, cap and join with pinPen, so that the pen cases differ in width and style alone.
QPen penOfWidth(double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(outlineColor), width, style, Qt::SquareCap, Qt::BevelJoin);
}

QImage strokedPicture(StrokedShapeCase const& c, std::function<void(QPainter&)> const& paint)
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
    // Translating before scaling keeps the offset in pixels: x lands at offset + x * scale. The
    // path's shift of 32 at scale 1.5 and offset -20 thus comes to pixel 28, inside the image.
    painter.translate(c.offset);
    painter.scale(c.scale, c.scale);
    // Something under the shape, so that the blending shows.
    painter.fillRect(QRectF(0, 0, 40, 12), QColor(200, 120, 40));
    paint(painter);
    return image;
}

class StrokedShapeTest : public ::testing::TestWithParam<StrokedShapeCase> {};

// The shape paints what drawPath paints with the pen and the brush, from the kept outline or not.
TEST_P(StrokedShapeTest, DrawsWhatDrawPathDraws)
{
    StrokedShapeCase const& c = GetParam();
    QPainterPath const path = TriangleShape(7.0, 2.0, 2.5).path().translated(32, 0);
    QImage const expected = strokedPicture(c, [&](QPainter& p) {
        p.setPen(c.pen);
        p.setBrush(c.fill);
        p.drawPath(path);
    });
    StrokedShape const shape(path, c.pen);
    QImage const drawn = strokedPicture(c, [&](QPainter& p) {
        shape.draw(&p, c.fill);
        // Drawing must also leave the painter with the shape's pen and the given brush, as setting
        // them for drawPath does.
        EXPECT_EQ(p.pen(), c.pen);
        EXPECT_EQ(p.brush(), QBrush(c.fill));
    });
    // Exact equality, with no tolerance for rounding at the edges.
    EXPECT_EQ(drawn, expected);
}

// The width on screen is pen width times scale, so one pixel is reached from two sides: pinPen at
// scale 0.5 is 1 pixel wide and at 0.3 is 0.6, while the penOfWidth rows change the pen at scale
// 1. Width 0 is Qt's cosmetic pen, one pixel at any scale. The fractional offsets make the edges
// cover pixels partly.
INSTANTIATE_TEST_SUITE_P(
    Painters, StrokedShapeTest,
    ::testing::Values(
        StrokedShapeCase{"whole pixels", 1, QPointF(3, 20), pinFill, true},
        StrokedShapeCase{"between pixels", 1, QPointF(3.37, 20.5), pinFill, true},
        StrokedShapeCase{"other fractions", 1, QPointF(41.8, 33.1), pinFill, true},
        StrokedShapeCase{"transparent fill", 1, QPointF(3.5, 20.25), QColor(Qt::transparent), true},
        StrokedShapeCase{"not antialiased", 1, QPointF(3.37, 20.5), pinFill, false},
        StrokedShapeCase{"zoomed out", 0.5, QPointF(3.37, 20.5), pinFill, true},
        StrokedShapeCase{"at 30 percent", 0.3, QPointF(3.37, 20.5), pinFill, true},
        StrokedShapeCase{"at 10 percent", 0.1, QPointF(3.37, 20.5), pinFill, true},
        StrokedShapeCase{"zoomed in", 1.5, QPointF(-20, 10.5), pinFill, true},
        // The raster engine draws pens of one pixel or less with its cosmetic stroker.
        StrokedShapeCase{"pen of one pixel", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(1)},
        StrokedShapeCase{"pen of half a pixel", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(0.5)},
        StrokedShapeCase{"cosmetic pen", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(0)},
        StrokedShapeCase{"pen just over one pixel", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(1.01)},
        StrokedShapeCase{"pen of one and a half pixels", 1, QPointF(3.37, 20.5), pinFill, true,
                         penOfWidth(1.5)},
        StrokedShapeCase{"pen of three pixels", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(3)},
        StrokedShapeCase{"dashed pen", 1, QPointF(3.37, 20.5), pinFill, true, penOfWidth(2, Qt::DashLine)}),
    ByCaseName());

} // namespace
