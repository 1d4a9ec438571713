/*
 * Checks that BackgroundGrid::draw paints the same picture as plain QPainter::drawPoints. Each row
 * of the suite sets up a painter: scale, offset, antialiasing, clip, window and opacity.
 * gridPicture builds that painter twice over a fresh white image, once for referencePoints, which
 * lists every grid point the slow way, and once for the code under test. The two images must then
 * be equal.
 */
#include "CaseName.h"

#include "editor/BackgroundGrid.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRegion>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// The colours stand above twoLayers, and all three above the suite, because globals of one source
// file are initialised in the order they are written and the later ones copy the earlier.
QColor const gridFine(128, 160, 128);
QColor const gridCoarse(0, 32, 0);
QVector<BackgroundGrid::Layer> const twoLayers{{13, gridFine}, {130, gridCoarse}};

// The exposed rectangle is in grid units, before scaling, while the offset is in picture pixels.
// At scale 0.3 a picture of 420 by 300 therefore needs 1400 by 1000 units to be covered.
struct BackgroundGridCase {
    char const* name;
    double scale;
    QPointF offset;
    QRect exposed;
    bool antialiased;
    bool clipped;
    // Painters the rows cannot match take the points as they are.
    bool windowed;
    double opacity;
    QVector<BackgroundGrid::Layer> layers = twoLayers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(BackgroundGridCase const& c, std::ostream* os)
{
    *os << c.name;
}

QImage gridPicture(BackgroundGridCase const& c, std::function<void(QPainter&)> const& paint)
{
    QImage image(420, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
    if (c.windowed)
        painter.setWindow(QRect(-5, -3, 420, 300));
    // Set before the translation and scaling, so the region is in picture pixels at any zoom. The
    // two rectangles overlap, which makes a clip that is no single rectangle.
    if (c.clipped)
        painter.setClipRegion(QRegion(10, 10, 200, 120) + QRegion(150, 100, 240, 180));
    painter.setOpacity(c.opacity);
    // Translating before scaling keeps the offset unscaled: with offset -10.35 and scale 0.3, the
    // point at 130 lands at 39 - 10.35 = 28.65.
    painter.translate(c.offset);
    painter.scale(c.scale, c.scale);
    paint(painter);
    return image;
}

// What drawPoints paints: every layer's points over the exposed rectangle, one layer after another.
void referencePoints(QPainter& painter, QRect const& exposed, QVector<BackgroundGrid::Layer> const& layers)
{
    // Order matters: 130 is a multiple of 13, so each coarse point falls on a fine one and must be
    // painted over it.
    for (BackgroundGrid::Layer const& layer : layers) {
        // Width 0 makes the pen cosmetic, one pixel wide whatever the scale.
        painter.setPen(QPen(QBrush(layer.color), 0));
        QVector<QPoint> points;
        // Rounds down to a multiple of the step, also below zero, where % alone gives a negative
        // remainder. For left -30 and step 13: -30 % 13 is -4, plus 13 is 9, so x0 is -39.
        int const x0 = exposed.left() - ((exposed.left() % layer.step) + layer.step) % layer.step;
        int const y0 = exposed.top() - ((exposed.top() % layer.step) + layer.step) % layer.step;
        for (int y = y0; y <= exposed.bottom(); y += layer.step) {
            for (int x = x0; x <= exposed.right(); x += layer.step)
                points.append(QPoint(x, y));
        }
        painter.drawPoints(points.constData(), points.size());
    }
}

class BackgroundGridTest : public ::testing::TestWithParam<BackgroundGridCase> {};

// The rows put every point where drawPoints puts it.
TEST_P(BackgroundGridTest, DrawsWhatDrawPointsDraws)
{
    BackgroundGridCase const& c = GetParam();
    QImage const expected = gridPicture(c, [&](QPainter& p) { referencePoints(p, c.exposed, c.layers); });
    QImage const drawn = gridPicture(c, [&](QPainter& p) { BackgroundGrid::draw(&p, c.exposed, c.layers); });
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, BackgroundGridTest,
    ::testing::Values(
        BackgroundGridCase{"at 100 percent", 1, QPointF(0, 0), QRect(0, 0, 420, 300), false, false, false, 1},
        BackgroundGridCase{"scrolled", 1, QPointF(-37, -250), QRect(37, 250, 420, 300), false, false, false, 1},
        BackgroundGridCase{"at 30 percent", 0.3, QPointF(0, 0), QRect(0, 0, 1400, 1000), false, false, false, 1},
        BackgroundGridCase{"at 30 percent scrolled by fractions", 0.3, QPointF(-10.35, 7.5),
                           QRect(-30, -30, 1450, 1050), false, false, false, 1},
        BackgroundGridCase{"at 33 percent", 0.33, QPointF(2.5, 0.5), QRect(-13, -13, 1300, 920), false, false,
                           false, 1},
        BackgroundGridCase{"at 75 percent", 0.75, QPointF(0.25, 0.75), QRect(-20, -20, 600, 420), false, false,
                           false, 1},
        BackgroundGridCase{"at 250 percent", 2.5, QPointF(-101.3, -40.5), QRect(40, 16, 170, 130), false, false,
                           false, 1},
        BackgroundGridCase{"at 10 percent", 0.1, QPointF(-3, -3), QRect(0, 0, 4300, 3100), false, false, false, 1},
        BackgroundGridCase{"exposed rectangle beyond the picture", 1, QPointF(-50, -50),
                           QRect(-200, -200, 900, 800), false, false, false, 1},
        BackgroundGridCase{"antialiased", 0.3, QPointF(0.5, 0.5), QRect(0, 0, 1400, 1000), true, false, false, 1},
        BackgroundGridCase{"clipped to a region", 0.75, QPointF(0, 0), QRect(0, 0, 560, 400), false, true, false,
                           1},
        BackgroundGridCase{"painter with a window", 1, QPointF(0, 0), QRect(0, 0, 420, 300), false, false, true, 1},
        BackgroundGridCase{"half opaque painter", 1, QPointF(0, 0), QRect(0, 0, 420, 300), false, false, false,
                           0.5},
        // Below the zoom of the fine points the coarse points alone take the frame's colour.
        BackgroundGridCase{"coarse points alone", 0.2, QPointF(-1.5, 0), QRect(0, 0, 2100, 1500), false,
                           false, false, 1, {{130, gridFine}}}),
    ByCaseName());

} // namespace
