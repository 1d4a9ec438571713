#include "CaseName.h"

#include "items/CachedText.h"
#include "items/GraphicsItem.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct CachedTextCase {
    char const* name;
    QRectF rect;
    Qt::Alignment alignment;
    QString text;
    double scale;
    // A painter of a widget draws left to right; one of an image leaves the direction to the text.
    Qt::LayoutDirection direction;
};

void PrintTo(CachedTextCase const& c, std::ostream* os)
{
    *os << c.name;
}

QImage cachedTextPicture(double scale, Qt::LayoutDirection direction,
                         std::function<void(QPainter&)> const& paint)
{
    QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.translate(0.5, 0.25);
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    paint(painter);
    return image;
}

class CachedTextTest : public ::testing::TestWithParam<CachedTextCase> {};

// The cached line is the very picture drawText paints, at the first paint and at later ones.
TEST_P(CachedTextTest, DrawsWhatDrawTextDraws)
{
    CachedTextCase const& c = GetParam();
    QFont const font = GraphicsItem::normalFont();
    QImage const expected = cachedTextPicture(c.scale, c.direction, [&](QPainter& p) {
        p.setFont(font);
        p.drawText(c.rect, static_cast<int>(c.alignment), c.text);
    });
    CachedText cached;
    for (int paint = 0; paint < 2; ++paint) {
        QImage const drawn = cachedTextPicture(
            c.scale, c.direction, [&](QPainter& p) { cached.draw(&p, c.rect, c.alignment, c.text, font); });
        EXPECT_EQ(drawn, expected) << "paint " << paint;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CachedTextTest,
    ::testing::Values(
        CachedTextCase{"left", QRectF(10, 5, 120, 19), Qt::AlignLeft | Qt::AlignVCenter, "Input X", 1,
                       Qt::LeftToRight},
        CachedTextCase{"right", QRectF(10, 5, 120, 19), Qt::AlignRight | Qt::AlignVCenter, "Result", 1,
                       Qt::LeftToRight},
        CachedTextCase{"centred", QRectF(10.5, 5, 46, 23), Qt::AlignHCenter | Qt::AlignVCenter, "1234", 1,
                       Qt::LeftToRight},
        CachedTextCase{"clipped where too long", QRectF(10, 5, 40, 19), Qt::AlignLeft | Qt::AlignVCenter,
                       "A name far too long for its box", 1, Qt::LeftToRight},
        CachedTextCase{"right aligned and clipped", QRectF(10, 5, 40, 19), Qt::AlignRight | Qt::AlignVCenter,
                       "A name far too long for its box", 1, Qt::LeftToRight},
        CachedTextCase{"zoomed out", QRectF(10, 5, 200, 19), Qt::AlignRight | Qt::AlignVCenter,
                       "Zoomed out text", 0.3, Qt::LeftToRight},
        CachedTextCase{"zoomed in", QRectF(5, 2, 100, 19), Qt::AlignLeft | Qt::AlignVCenter, "Вход 1", 2,
                       Qt::LeftToRight},
        CachedTextCase{"image painter, left", QRectF(10, 5, 120, 19), Qt::AlignLeft | Qt::AlignVCenter,
                       "Вход X", 1, Qt::LayoutDirectionAuto},
        CachedTextCase{"image painter, right", QRectF(10, 5, 120, 19), Qt::AlignRight | Qt::AlignVCenter,
                       "Result", 1, Qt::LayoutDirectionAuto},
        CachedTextCase{"image painter, right to left text", QRectF(10, 5, 120, 19),
                       Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8("\u05d0\u05d1 12"), 1,
                       Qt::LayoutDirectionAuto},
        CachedTextCase{"right to left painter", QRectF(10, 5, 120, 19), Qt::AlignLeft | Qt::AlignVCenter,
                       "Input X", 1, Qt::RightToLeft},
        CachedTextCase{"several lines", QRectF(10, 5, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, "one\ntwo", 1,
                       Qt::LeftToRight}),
    ByCaseName());

TEST(CachedTextChange, NewTextIsLaidOutAnew)
{
    QFont const font = GraphicsItem::normalFont();
    QRectF const rect(10, 5, 120, 19);
    CachedText cached;
    cachedTextPicture(1, Qt::LeftToRight, [&](QPainter& p) { cached.draw(&p, rect, Qt::AlignLeft, "Old", font); });
    QImage const drawn = cachedTextPicture(
        1, Qt::LeftToRight, [&](QPainter& p) { cached.draw(&p, rect, Qt::AlignLeft, "New", font); });
    QImage const expected = cachedTextPicture(1, Qt::LeftToRight, [&](QPainter& p) {
        p.setFont(font);
        p.drawText(rect, Qt::AlignLeft, "New");
    });
    EXPECT_EQ(drawn, expected);
}

} // namespace
