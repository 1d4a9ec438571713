/*
 * Compares text drawn through a per-item cache with what QPainter::drawText paints, pixel by
 * pixel. Both go through the same helper, so that they differ only in the drawing call. Later
 * tests count the layouts in a table that items share, and check that text, font and resolution
 * each separate the entries and that the table stays within its bound. That table is static state,
 * so the sharing tests empty it first.
 */
#include "CaseName.h"

#include "items/CachedText.h"
#include "items/GraphicsItem.h"

#include <QFontMetrics>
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

// Paints on a fresh white image under a given scale and text direction. Calls with the same
// arguments give pictures that can be compared for equality.
QImage cachedTextPicture(double scale, Qt::LayoutDirection direction,
                         std::function<void(QPainter&)> const& paint)
{
    QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill two equal drawings could compare as
    // different.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    // The fractional shift puts the text off the pixel grid, where a difference in rounding would
    // show. It comes before the scaling, so it stays 0.5 and 0.25 of a pixel at any scale.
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
    // One object serves both paints: the first starts with nothing kept, the second can use what
    // the first left.
    CachedText cached;
    for (int paint = 0; paint < 2; ++paint) {
        QImage const drawn = cachedTextPicture(
            c.scale, c.direction, [&](QPainter& p) { cached.draw(&p, c.rect, c.alignment, c.text, font); });
        EXPECT_EQ(drawn, expected) << "paint " << paint;
    }
}

// The rows cover alignment, clipping, scale, direction and control characters. At 10 percent the
// rectangle of 1200 by 190 covers 120 by 19 pixels, so the text still fits the image. With a
// right-to-left painter Qt mirrors left alignment, and the cached drawing has to do the same.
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
        CachedTextCase{"at 10 percent", QRectF(10, 5, 1200, 190), Qt::AlignHCenter | Qt::AlignVCenter,
                       "Far out", 0.1, Qt::LeftToRight},
        // Names come from files and the clipboard: every control or separator character is drawn
        // by drawText itself, which treats several of them in ways of its own.
        CachedTextCase{"several lines", QRectF(10, 5, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, "one\ntwo", 1,
                       Qt::LeftToRight},
        CachedTextCase{"tab", QRectF(10, 5, 200, 19), Qt::AlignLeft | Qt::AlignVCenter, "one\ttwo", 1,
                       Qt::LeftToRight},
        CachedTextCase{"carriage return", QRectF(10, 5, 200, 19), Qt::AlignLeft | Qt::AlignVCenter,
                       "Set\rReset", 1, Qt::LeftToRight},
        CachedTextCase{"string terminator", QRectF(10, 5, 200, 19), Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromUtf8("Long name\u009cShort"), 1, Qt::LeftToRight},
        CachedTextCase{"line separator", QRectF(10, 5, 200, 40), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8("one\u2028two"), 1, Qt::LeftToRight},
        CachedTextCase{"paragraph separator", QRectF(10, 5, 200, 40), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8("one\u2029two"), 1, Qt::LeftToRight},
        CachedTextCase{"next line", QRectF(10, 5, 200, 40), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8("one\u0085two"), 1, Qt::LeftToRight},
        CachedTextCase{"bell", QRectF(10, 5, 200, 19), Qt::AlignHCenter | Qt::AlignVCenter,
                       QString::fromUtf8("Bell\u0007 X"), 1, Qt::LeftToRight},
        CachedTextCase{"carriage return in an image", QRectF(10, 5, 200, 19),
                       Qt::AlignLeft | Qt::AlignVCenter, "Set\rReset", 1, Qt::LayoutDirectionAuto}),
    ByCaseName());

// A picture of one line, on an image of the resolution.
QImage linePicture(int dotsPerMeter, std::function<void(QPainter&)> const& paint)
{
    QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The resolution is set before the painter opens, since a painter fits its font to the
    // resolution of its device.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(Qt::black);
    paint(painter);
    return image;
}

// Fixed for the sharing tests, so that only text, font and resolution vary between their drawings.
QRectF const kLineRect(10, 5, 200, 19);
Qt::Alignment const kLineAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// 96 dpi.
int const kDotsPerMeter = 3780;

// Draws the text with the item's cached line into a picture of its own.
QImage drawCached(CachedText& cached, QString const& text, QFont const& font = GraphicsItem::normalFont(),
                  int dotsPerMeter = kDotsPerMeter)
{
    // The picture is new at each call; only the cached object and the shared table carry anything
    // over from one drawing to the next.
    return linePicture(dotsPerMeter,
                       [&](QPainter& p) { cached.draw(&p, kLineRect, kLineAlignment, text, font); });
}

// Every case starts from an empty shared table, whatever the cases before it left there.
class CachedTextSharing : public ::testing::Test {
protected:
    void SetUp() override { CachedText::dropSharedLayouts(); }
};

TEST_F(CachedTextSharing, OneLayoutServesEveryItemOfOneTextFontAndResolution)
{
    ASSERT_EQ(CachedText::sharedLayoutCount(), 0);
    CachedText first;
    CachedText second;
    CachedText third;
    drawCached(first, "Shared name");
    drawCached(second, "Shared name");
    drawCached(third, "Shared name");
    // An item drawn a second time must not add an entry either: four drawings by three items leave
    // one layout.
    drawCached(first, "Shared name");
    EXPECT_EQ(CachedText::sharedLayoutCount(), 1);
    CachedText other;
    drawCached(other, "Another name");
    EXPECT_EQ(CachedText::sharedLayoutCount(), 2);
    CachedText bold;
    drawCached(bold, "Shared name", GraphicsItem::boldFont());
    // The same text in another font is an entry of its own, and so is the same text and font at
    // double resolution below, which brings the count to 4.
    EXPECT_EQ(CachedText::sharedLayoutCount(), 3);
    CachedText denser;
    drawCached(denser, "Shared name", GraphicsItem::normalFont(), 2 * kDotsPerMeter);
    EXPECT_EQ(CachedText::sharedLayoutCount(), 4);
}

// A font sized in points, which painters of two resolutions resolve to fonts that compare equal
// yet lay the line out at different widths: the line of one resolution must not serve the other.
TEST_F(CachedTextSharing, OneTextOnTwoResolutionsIsLaidOutForEach)
{
    QFont font("Arial");
    font.setPointSize(12);
    QString const text = "Shared name";
    // The one-pixel images are never painted on; they only lend their resolution to the fonts and
    // metrics.
    QImage normal(1, 1, QImage::Format_ARGB32_Premultiplied);
    normal.setDotsPerMeterX(kDotsPerMeter);
    normal.setDotsPerMeterY(kDotsPerMeter);
    QImage denser(1, 1, QImage::Format_ARGB32_Premultiplied);
    denser.setDotsPerMeterX(2 * kDotsPerMeter);
    denser.setDotsPerMeterY(2 * kDotsPerMeter);
    QFont const onNormal(font, &normal);
    QFont const onDenser(font, &denser);
    // The premise of the test: equal fonts mean that a lookup by text and font alone would mix the
    // two resolutions up.
    ASSERT_EQ(onNormal, onDenser);
    // The line is 96 wide here and 192 at double resolution. Asserting this stops the test early
    // where the installed font measures differently and the comparison would prove little.
    ASSERT_EQ(QFontMetrics(onNormal, &normal).horizontalAdvance(text), 96);
    ASSERT_EQ(QFontMetrics(onDenser, &denser).horizontalAdvance(text), 192);

    // One object is used at both resolutions, so the line it holds from the first must also be
    // given up at the second.
    CachedText cached;
    for (int dotsPerMeter : {kDotsPerMeter, 2 * kDotsPerMeter}) {
        QImage const expected = linePicture(dotsPerMeter, [&](QPainter& p) {
            p.setFont(font);
            p.drawText(kLineRect, static_cast<int>(kLineAlignment), text);
        });
        EXPECT_EQ(drawCached(cached, text, font, dotsPerMeter), expected) << dotsPerMeter << " dots per metre";
    }
}

TEST_F(CachedTextSharing, TheTableKeepsNoMoreThanItsBound)
{
    QFont const font = GraphicsItem::normalFont();
    QRectF const rect(10, 5, 120, 19);
    CachedText firstItem;
    // Drawn before the loop, this text is the oldest entry. The picture is not needed, only the
    // layout it leaves behind.
    cachedTextPicture(1, Qt::LeftToRight,
                      [&](QPainter& p) { firstItem.draw(&p, rect, Qt::AlignLeft, "Number 0", font); });
    int const bound = CachedText::keptLayouts;
    // Adds as many new texts as the table may hold, so with "Number 0" there is one too many. With
    // a bound of 3, for example, four texts would compete for three places.
    for (int i = 1; i <= bound; ++i) {
        CachedText item;
        drawCached(item, QStringLiteral("Number %1").arg(i));
        ASSERT_LE(CachedText::sharedLayoutCount(), bound) << "after " << i << " texts";
    }
    // The items of the loop are gone by now, yet their layouts still count: the table keeps
    // entries beyond the life of the items that made them.
    EXPECT_EQ(CachedText::sharedLayoutCount(), bound);
    // The first line has left the table; its item lays it out anew.
    QImage const expected = cachedTextPicture(1, Qt::LeftToRight, [&](QPainter& p) {
        p.setFont(font);
        p.drawText(rect, Qt::AlignLeft, "Number 0");
    });
    QImage const drawn = cachedTextPicture(
        1, Qt::LeftToRight, [&](QPainter& p) { firstItem.draw(&p, rect, Qt::AlignLeft, "Number 0", font); });
    EXPECT_EQ(drawn, expected);
    // Laying the first line out again must push another entry out and not raise the count.
    EXPECT_EQ(CachedText::sharedLayoutCount(), bound);
}

TEST(CachedTextChange, NewTextIsLaidOutAnew)
{
    QFont const font = GraphicsItem::normalFont();
    QRectF const rect(10, 5, 120, 19);
    CachedText cached;
    // Only fills the cache with the old text; the picture is dropped.
    cachedTextPicture(1, Qt::LeftToRight, [&](QPainter& p) { cached.draw(&p, rect, Qt::AlignLeft, "Old", font); });
    QImage const drawn = cachedTextPicture(
        1, Qt::LeftToRight, [&](QPainter& p) { cached.draw(&p, rect, Qt::AlignLeft, "New", font); });
    QImage const expected = cachedTextPicture(1, Qt::LeftToRight, [&](QPainter& p) {
        p.setFont(font);
        p.drawText(rect, Qt::AlignLeft, "New");
    });
    // The same object, rectangle and font are used for both texts, so a cache that did not compare
    // the text would paint "Old" again.
    EXPECT_EQ(drawn, expected);
}

} // namespace
