// The veil over pictures of blocks that should look alike: the linear-time mask must give exactly
// the picture that clearing a 100 by 100 square around every differing pixel gives.

#include "dialogs/DifferencesOverlay.h"

#include "CaseName.h"

#include <QPainter>
#include <QPair>
#include <QPoint>
#include <QSize>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Compares differencesOverlay with a slow but plain reference that paints the same overlay square
// by square. A case gives picture sizes and the pixels to blacken; overlayPictures turns them into
// images, and the parameterised test feeds those to both functions. The two overlays must agree in
// every pixel, and the number of clear pixels must match a count worked out by hand, which guards
// against an error that both functions share.
QRgb const overlayVeil = qPremultiply(qRgba(0, 0, 0, 63));
QRgb const overlayClear = qRgba(0, 0, 0, 0);

// The overlay as the plain description paints it, square by square.
QImage overlayBySquares(QVector<QImage> const& pictures)
{
    // Needs at least one picture. The common size shrinks to the smallest width and height, the
    // whole size grows to the largest: 230 by 170 with 260 by 200 gives a veil of 230 by 170 on an
    // overlay of 260 by 200.
    QSize common = pictures.first().size();
    QSize whole = common;
    for (QImage const& p : pictures) {
        common = common.boundedTo(p.size());
        whole = whole.expandedTo(p.size());
    }
    QImage overlay(whole, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    // Source mode overwrites the pixels. Under the default blending, painting with a transparent
    // colour would leave the veil as it was.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), common), QColor(0, 0, 0, 63));
    // Only the common part is compared, so each pixel read exists in every picture. With an empty
    // picture the loops do not run and the overlay stays clear.
    for (int y = 0; y < common.height(); ++y) {
        for (int x = 0; x < common.width(); ++x) {
            for (QImage const& p : pictures) {
                if (p.pixel(x, y) != pictures.first().pixel(x, y)) {
                    // The square may reach past the overlay, where the painter clips it, or into
                    // the part outside the common size, which is clear already.
                    painter.fillRect(QRect(x - 50, y - 50, 100, 100), Qt::transparent);
                    // One differing picture is enough; a further one would clear the same square
                    // again.
                    break;
                }
            }
        }
    }
    return overlay;
}

struct OverlayCase {
    char const* name;
    QVector<QSize> sizes;
    // The picture and the pixel that are painted black on the white pictures.
    QVector<QPair<int, QPoint>> changes;
    // Counted over the whole overlay, including the part outside the common size. For the two
    // overlapping squares the columns 80 to 149 and the rows 40 to 129 are shared, so 70 * 90
    // pixels are taken off once.
    int clearPixels;
};

// GoogleTest finds this function by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(OverlayCase const& c, std::ostream* out)
{
    *out << c.name;
}

QSize const overlaySheet(230, 170);

QVector<QImage> overlayPictures(OverlayCase const& c)
{
    QVector<QImage> pictures;
    for (QSize const& size : c.sizes) {
        QImage picture(size, QImage::Format_RGB32);
        // A new QImage has undefined contents, so without the fill the pictures could differ at
        // random pixels.
        picture.fill(Qt::white);
        pictures.append(picture);
    }
    for (auto const& change : c.changes)
        pictures[change.first].setPixel(change.second, qRgb(0, 0, 0));
    return pictures;
}

// Changes the second picture, index 1, and leaves the first one white as the base of the
// comparison.
OverlayCase overlayOfOnePixel(char const* name, QPoint p, int clearPixels)
{
    return {name, {overlaySheet, overlaySheet}, {{1, p}}, clearPixels};
}

// The densest case: the squares overlap everywhere and together clear all 39100 pixels.
OverlayCase overlayOfAllPixels()
{
    OverlayCase c{"every pixel differs", {overlaySheet, overlaySheet}, {}, 230 * 170};
    for (int y = 0; y < overlaySheet.height(); ++y) {
        for (int x = 0; x < overlaySheet.width(); ++x)
            c.changes.append({1, QPoint(x, y)});
    }
    return c;
}

class DifferencesOverlayCases : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(DifferencesOverlayCases, EqualsTheSquaresAroundEveryDifference)
{
    QVector<QImage> const pictures = overlayPictures(GetParam());
    QImage const overlay = differencesOverlay(pictures);
    QImage const expected = overlayBySquares(pictures);
    // A fatal check, because the loops below read both images at the same coordinates.
    ASSERT_EQ(overlay.size(), expected.size());
    ASSERT_EQ(overlay.format(), QImage::Format_ARGB32_Premultiplied);
    int clear = 0;
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            QRgb const pixel = overlay.pixel(x, y);
            // Also fatal, so a wrong overlay reports its first bad pixel instead of thousands.
            ASSERT_EQ(pixel, expected.pixel(x, y)) << "at " << x << ", " << y;
            ASSERT_TRUE(pixel == overlayVeil || pixel == overlayClear) << "at " << x << ", " << y;
            clear += pixel == overlayClear ? 1 : 0;
        }
    }
    EXPECT_EQ(clear, GetParam().clearPixels);
}

// On the 230 by 170 sheet the square of a difference at (x, y) covers x - 50 to x + 49, so it is
// cut to 50 columns at the left edge and to 51 at the right one, and likewise in height.
INSTANTIATE_TEST_SUITE_P(
    Sheets, DifferencesOverlayCases,
    ::testing::Values(OverlayCase{"no difference", {overlaySheet, overlaySheet}, {}, 0},
                      overlayOfOnePixel("middle", {115, 85}, 100 * 100),
                      overlayOfOnePixel("left edge", {0, 85}, 50 * 100),
                      overlayOfOnePixel("right edge", {229, 85}, 51 * 100),
                      overlayOfOnePixel("top edge", {115, 0}, 100 * 50),
                      overlayOfOnePixel("bottom edge", {115, 169}, 100 * 51),
                      overlayOfOnePixel("top left corner", {0, 0}, 50 * 50),
                      overlayOfOnePixel("top right corner", {229, 0}, 51 * 50),
                      overlayOfOnePixel("bottom left corner", {0, 169}, 50 * 51),
                      overlayOfOnePixel("bottom right corner", {229, 169}, 51 * 51), overlayOfAllPixels(),
                      OverlayCase{"two overlapping squares",
                                  {overlaySheet, overlaySheet},
                                  {{1, {100, 80}}, {1, {130, 90}}},
                                  2 * 100 * 100 - 70 * 90},
                      OverlayCase{"only the third of three pictures differs",
                                  {overlaySheet, overlaySheet, overlaySheet},
                                  {{2, {60, 60}}},
                                  100 * 100},
                      // Outside the common part nothing is veiled.
                      OverlayCase{"a larger second picture",
                                  {overlaySheet, QSize(260, 200)},
                                  {{1, {10, 10}}},
                                  60 * 60 + 260 * 200 - 230 * 170},
                      OverlayCase{"an empty picture among them", {overlaySheet, QSize(0, 0)}, {}, 230 * 170}),
    ByCaseName());

TEST(DifferencesOverlay, IsNullWithoutPictures)
{
    // The reference cannot cover this case, as it starts from the first picture.
    EXPECT_TRUE(differencesOverlay({}).isNull());
}

} // namespace
