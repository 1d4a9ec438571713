/*
 * Checks how a comment label turns its properties into lines, font, text block, box pen and brush,
 * hit area, corner zone, fitted size and finally pixels. A test adds a comment, edits it with
 * change(), may resize or select it, and then reads derived values through impl() and get(), so
 * every edit has to come before the read it should affect. Expected text sizes are computed from
 * font metrics, which keeps them independent of the installed fonts, while box geometry is
 * compared with fixed pixel numbers. The paint tests at the end render the comment into an image
 * and probe it in the comment's own coordinates.
 */
#include "CaseName.h"
#include "CommentTest.h"

#include "settings/Settings.h"

#include <QColor>
#include <QPainterPath>

#include <algorithm>
#include <ostream>

namespace {

class CommentLabelLayoutTest : public CommentTest {};

// Three line feeds give four lines: the doubled one leaves an empty line in the middle and the
// trailing one adds another at the end. Spaces do not split, so the first line stays whole.
TEST_F(CommentLabelLayoutTest, LinesBreakOnlyAtLineFeedsAndKeepEmptyOnes)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) { p.text = "Wide first line\n\nab\n"; });
    CommentLabel::Impl const& d = comment->impl();
    QFontMetrics const m = defaultMetrics();
    EXPECT_EQ(d.lines.get(), (QStringList{"Wide first line", "", "ab", ""}));
    EXPECT_EQ(d.lineCount.get(), 4);
    // Empty lines keep an entry of width 0 instead of being dropped, because widths and positions
    // are matched to the lines by index.
    EXPECT_EQ(d.lineWidths.get(),
              (QVector<int>{m.horizontalAdvance("Wide first line"), 0, m.horizontalAdvance("ab"), 0}));
    EXPECT_EQ(d.lineHeight.get(), m.height());
    EXPECT_EQ(d.maxLineWidth.get(), m.horizontalAdvance("Wide first line"));
    EXPECT_EQ(d.textHeight.get(), 4 * m.height());
    // The size is asserted first, since the loop indexes four entries. Each y is a baseline, not
    // the top of a line: with an ascent of 15 and a height of 18 the four would be 22, 40, 58 and
    // 76.
    QVector<QPoint> const positions = d.linePositions.get();
    ASSERT_EQ(positions.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(positions[i], QPoint(7, 7 + m.ascent() + i * m.height())) << i;
}

// Empty text still counts as one line, so the height never falls to zero. The box is turned off as
// well, which leaves the text as the only thing that could give the comment an extent.
TEST_F(CommentLabelLayoutTest, EmptyTextIsOneEmptyLine)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        p.text.clear();
        p.outline = false;
        p.fill = false;
    });
    CommentLabel::Impl const& d = comment->impl();
    int const h = defaultMetrics().height();
    EXPECT_EQ(d.lineCount.get(), 1);
    EXPECT_EQ(d.maxLineWidth.get(), 0);
    EXPECT_EQ(d.textHeight.get(), h);
    // Without a box the rectangle starts at the origin and is the text block plus 7 pixels on each
    // side: 7 + 0 + 7 = 14 wide.
    EXPECT_EQ(comment->boundingRect(), QRectF(0, 0, 14, h + 14));
    // The rectangle is not empty but the shape is: with neither box nor text there is nothing that
    // a click could hit.
    EXPECT_TRUE(comment->shape().isEmpty());
}

// A size from a file cannot make the layout huge; the stored size stays as it was, so that saving
// writes it back unchanged.
struct CommentFontSizeCase {
    char const* name;
    // The value put into the properties, which must read back the same after the font has been
    // built.
    int stored;
    // The pixel size expected in the font. A negative value is a marker, not a size: it stands for
    // the size that QFont takes when none is given.
    int drawn;
};

class CommentLabelFontSize : public CommentTest, public ::testing::WithParamInterface<CommentFontSizeCase> {};

TEST_P(CommentLabelFontSize, IsDrawnWithinTheDialogsRange)
{
    CommentLabel* comment = add(0, 0);
    // Built without a size, so the expected value for the marker comes from Qt on the running
    // machine instead of being written down here.
    int const defaultSize = QFont(QStringLiteral("Arial"), -1, -1, false).pixelSize();
    change(comment, [](CommentLabelProperties& p) { p.fontPixelSize = GetParam().stored; });
    EXPECT_EQ(comment->impl().font.get().pixelSize(), GetParam().drawn < 0 ? defaultSize : GetParam().drawn);
    EXPECT_EQ(comment->properties().fontPixelSize, GetParam().stored);
}

// The last argument is the name generator, and gtest takes only letters, digits and underscores in
// such names. The other tables leave it out, so their tests are numbered by index and their case
// names can be phrases with spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, CommentLabelFontSize,
                         ::testing::Values(CommentFontSizeCase{"Smallest", 1, 1},
                                           CommentFontSizeCase{"Largest", 99, 99},
                                           CommentFontSizeCase{"AboveTheDialog", 100, 99},
                                           CommentFontSizeCase{"Huge", 2000000000, 99},
                                           CommentFontSizeCase{"Zero", 0, -1},
                                           CommentFontSizeCase{"Negative", -7, -1}),
                         ByCaseName());

// An empty family gives Arial, while a family that is set is passed on as it is. The size is set
// in the same change, so the fallback must not drop it.
TEST_F(CommentLabelLayoutTest, FontFallsBackToArialAndTakesThePixelSize)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        p.fontFamily.clear();
        p.fontPixelSize = 23;
    });
    QFont const font = comment->impl().font.get();
    EXPECT_EQ(font.family(), QString("Arial"));
    EXPECT_EQ(font.pixelSize(), 23);
    EXPECT_FALSE(font.italic());
    change(comment, [](CommentLabelProperties& p) { p.fontFamily = "Courier"; });
    EXPECT_EQ(comment->impl().font.get().family(), QString("Courier"));
}

// Position of the text block along one axis of the box, used for the horizontal and the vertical
// direction alike.
enum class Along { Start, Center, End };

struct AlignmentCase {
    char const* name;
    Qt::Alignment alignment;
    // Switches the outline only; the fill is off in every case, so false means that there is no
    // box at all.
    bool box;
    // Where the block lies in the box; without a box it always starts at (7, 7).
    Along horizontal;
    Along vertical;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of the struct. Without it a failure would show the raw bytes of the case.
void PrintTo(AlignmentCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentAlignmentTest : public CommentTest, public ::testing::WithParamInterface<AlignmentCase> {};

// In a box of 260 x 195 the frame runs from -1 to 260 and -1 to 195: a block ends 7 pixels inside it,
// and a centred one is placed by integer halves.
TEST_P(CommentAlignmentTest, BlockAndLinesFollowTheFlags)
{
    AlignmentCase const& c = GetParam();
    CommentLabel* comment = add(0, 0);
    change(comment, [&c](CommentLabelProperties& p) {
        // Two lines of clearly different width: the wide one sets the width of the block, and the
        // narrow one shows where a line goes inside it.
        p.text = "A much wider line\nab";
        p.alignment = c.alignment;
        p.outline = c.box;
        p.fill = false;
    });
    QFontMetrics const m = defaultMetrics();
    int const wide = m.horizontalAdvance("A much wider line");
    int const narrow = m.horizontalAdvance("ab");
    int const blockHeight = 2 * m.height();

    // QRect edges are inclusive, hence the + 1: the last column is 260 - 7 = 253, so a block 100
    // wide starts at 154 and ends at 253. The centre 129 is (-1 + 260) / 2 in integers.
    int left = 7;
    if (c.horizontal == Along::End)
        left = 253 - wide + 1;
    else if (c.horizontal == Along::Center)
        left = 129 - (wide - 1) / 2;
    // The same along the height: the last row is 195 - 7 = 188 and the centre is (-1 + 195) / 2 =
    // 97. A block 36 high is centred from 97 - 35 / 2 = 80 to 115.
    int top = 7;
    if (c.vertical == Along::End)
        top = 188 - blockHeight + 1;
    else if (c.vertical == Along::Center)
        top = 97 - (blockHeight - 1) / 2;
    CommentLabel::Impl const& d = comment->impl();
    EXPECT_EQ(d.textRect.get(), QRect(left, top, wide, blockHeight));

    // Lines are placed in the block by the same halves, so a centred line of even width starts a
    // pixel left of the block.
    auto const lineX = [&c, left, wide](int lineWidth) {
        // Tests the alignment itself and not c.horizontal: without a box the block stays at (7,
        // 7), yet its lines are still aligned against each other by the flags.
        if (c.alignment & Qt::AlignRight)
            return left + wide - lineWidth;
        // With left 7 and a block and line both 100 wide, this is (7 + 7 + 100 - 1) / 2 - 50 = 56
        // - 50 = 6. At a width of 101 it is 57 - 50 = 7, exactly the left edge.
        if (c.alignment & Qt::AlignHCenter)
            return (left + left + wide - 1) / 2 - lineWidth / 2;
        return left;
    };
    EXPECT_EQ(d.linePositions.get(), (QVector<QPoint>{QPoint(lineX(wide), top + m.ascent()),
                                                      QPoint(lineX(narrow), top + m.ascent() + m.height())}));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CommentAlignmentTest,
    ::testing::Values(
        AlignmentCase{"left top", Qt::AlignLeft | Qt::AlignTop, true, Along::Start, Along::Start},
        AlignmentCase{"centre top", Qt::AlignHCenter | Qt::AlignTop, true, Along::Center, Along::Start},
        AlignmentCase{"right top", Qt::AlignRight | Qt::AlignTop, true, Along::End, Along::Start},
        AlignmentCase{"left middle", Qt::AlignLeft | Qt::AlignVCenter, true, Along::Start, Along::Center},
        AlignmentCase{"centre middle", Qt::AlignHCenter | Qt::AlignVCenter, true, Along::Center,
                      Along::Center},
        AlignmentCase{"right bottom", Qt::AlignRight | Qt::AlignBottom, true, Along::End, Along::End},
        AlignmentCase{"left bottom", Qt::AlignLeft | Qt::AlignBottom, true, Along::Start, Along::End},
        AlignmentCase{"no box, right bottom", Qt::AlignRight | Qt::AlignBottom, false, Along::Start,
                      Along::Start},
        AlignmentCase{"no box, centre middle", Qt::AlignHCenter | Qt::AlignVCenter, false, Along::Start,
                      Along::Start}));

// Repeats the alignment check at another size, so that the distances are seen to follow the box
// and not the default 260 x 195.
TEST_F(CommentLabelLayoutTest, RightAndBottomAlignedTextEndsSevenInsideTheBox)
{
    CommentLabel* comment = add(0, 0);
    comment->setWidth(130);
    comment->setHeight(91);
    change(comment, [](CommentLabelProperties& p) { p.alignment = Qt::AlignRight | Qt::AlignBottom; });
    CommentLabel::Impl const& d = comment->impl();
    // x plus width is the first column after the line, so the last column used is 130 - 7 = 123.
    // bottom() below is inclusive, which is why that check subtracts 7 and not 6.
    EXPECT_EQ(d.linePositions.get()[0].x() + d.lineWidths.get()[0], 130 - 6);
    EXPECT_EQ(d.textRect.get().bottom(), 91 - 7);
}

TEST_F(CommentLabelLayoutTest, SelectionColoursTextAndOutlineButNotTheFill)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        p.textColor = qRgb(200, 0, 0);
        p.fillColor = qRgb(255, 255, 0);
    });
    // The reference is taken once, but each get() asks the cell again, so the same names give the
    // plain values here and the selected ones after setSelectionState().
    CommentLabel::Impl const& d = comment->impl();
    EXPECT_EQ(d.shownTextColor.get(), QColor(200, 0, 0));
    EXPECT_EQ(d.shownOutlineColor.get(), QColor(15, 97, 58));
    EXPECT_FALSE(d.handleShown.get());
    comment->setSelectionState(true);
    QColor const selected = Settings::instance()->Diagram.LineSelectedColor.get();
    EXPECT_EQ(d.shownTextColor.get(), selected);
    EXPECT_EQ(d.shownOutlineColor.get(), selected);
    EXPECT_EQ(d.shownFillColor.get(), QColor(255, 255, 0));
    // The whole pen is compared, since width, cap and join have to stay the same when the colour
    // changes.
    EXPECT_EQ(d.boxPen.get(), QPen(QBrush(selected), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    EXPECT_TRUE(d.handleShown.get());
}

// The expected pen and handle follow two rules that the table spells out: the pen shows with an
// outline, or with a fill that is selected; the handle shows when the comment is selected and has
// an outline or a fill.
struct BoxCase {
    char const* name;
    bool outline;
    bool fill;
    bool selected;
    bool penShown;
    bool handleShown;
};

void PrintTo(BoxCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentBoxTest : public CommentTest, public ::testing::WithParamInterface<BoxCase> {};

// A hidden outline is a pen of style NoPen and a hidden fill a brush of style NoBrush, so the
// styles are checked next to the flags.
TEST_P(CommentBoxTest, PenBrushAndHandleFollowFlagsAndSelection)
{
    BoxCase const& c = GetParam();
    CommentLabel* comment = add(0, 0);
    change(comment, [&c](CommentLabelProperties& p) {
        p.outline = c.outline;
        p.fill = c.fill;
    });
    comment->setSelectionState(c.selected);
    CommentLabel::Impl const& d = comment->impl();
    EXPECT_EQ(d.penShown.get(), c.penShown);
    EXPECT_EQ(d.boxPen.get().style(), c.penShown ? Qt::SolidLine : Qt::NoPen);
    EXPECT_EQ(d.boxBrush.get().style(), c.fill ? Qt::SolidPattern : Qt::NoBrush);
    EXPECT_EQ(d.noBox.get(), !c.outline && !c.fill);
    EXPECT_EQ(d.handleShown.get(), c.handleShown);
}

INSTANTIATE_TEST_SUITE_P(States, CommentBoxTest,
                         ::testing::Values(BoxCase{"both", true, true, false, true, false},
                                           BoxCase{"both selected", true, true, true, true, true},
                                           BoxCase{"fill only", false, true, false, false, false},
                                           BoxCase{"fill only selected", false, true, true, true, true},
                                           BoxCase{"outline only selected", true, false, true, true, true},
                                           BoxCase{"none selected", false, false, true, false, false}));

TEST_F(CommentLabelLayoutTest, BoundingRectIsTheOuterBandAndGrowsWithTheText)
{
    CommentLabel* comment = add(0, 0);
    // The band reaches 7 pixels out on every side: 260 + 14 by 195 + 14.
    EXPECT_EQ(comment->boundingRect(), QRectF(-7, -7, 274, 209));
    QString const text = "A line far wider than this small box";
    // Four line feeds after the text make five lines, so that the block is larger than the 39 x 26
    // box in height as well as in width.
    change(comment, [&text](CommentLabelProperties& p) { p.text = text + "\n\n\n\n"; });
    comment->setWidth(39);
    comment->setHeight(26);
    int const wide = defaultMetrics().horizontalAdvance(text);
    int const high = 5 * defaultMetrics().height();
    // The left and top edges are still set by the band at -7. The text starts at 7 and needs 7
    // pixels after it, so the width is 7 + 7 + wide + 7, which is wide + 21.
    EXPECT_EQ(comment->boundingRect(), QRectF(-7, -7, wide + 21, high + 21));
    change(comment, [](CommentLabelProperties& p) {
        p.outline = false;
        p.fill = false;
    });
    // Turning the box off drops the band, so the rectangle starts at 0 again and depends on the
    // text alone, whatever width and height are stored.
    EXPECT_EQ(comment->boundingRect(), QRectF(0, 0, wide + 14, high + 14));
}

struct ShapeCase {
    char const* name;
    int width;
    int height;
    bool box;
    // Empty in the cases that probe the box alone, because text also takes hits and could cover
    // the hole being tested.
    QString text;
    // In the coordinates of the comment, with (0, 0) at the top left corner of the box.
    QPointF point;
    bool hits;
};

void PrintTo(ShapeCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentShapeTest : public CommentTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CommentShapeTest, HitsTheBandTheHandleAndTheText)
{
    ShapeCase const& c = GetParam();
    CommentLabel* comment = add(0, 0);
    comment->setWidth(c.width);
    comment->setHeight(c.height);
    change(comment, [&c](CommentLabelProperties& p) {
        p.text = c.text;
        p.outline = c.box;
        p.fill = c.box;
    });
    // The shape and contains() must agree, so that a point is judged alike whichever of the two is
    // asked.
    EXPECT_EQ(comment->shape().contains(c.point), c.hits);
    EXPECT_EQ(comment->contains(c.point), c.hits);
}

// The band runs from 7 pixels outside the edge to 6 inside, so a 260 x 195 box has a hole from (6,
// 6) to (254, 189). A 12 x 12 box has no hole, as 12 - 2 * 6 = 0, and one of 26 has a hole from 6
// to 20. The point (253.5, 188.5) is in the hole and hits through the handle alone.
INSTANTIATE_TEST_SUITE_P(
    Points, CommentShapeTest,
    ::testing::Values(ShapeCase{"outer band", 260, 195, true, "", QPointF(-6.5, 100), true},
                      ShapeCase{"beyond the outer band", 260, 195, true, "", QPointF(-7.5, 100), false},
                      ShapeCase{"inner band", 260, 195, true, "", QPointF(5.5, 100), true},
                      ShapeCase{"empty inside", 260, 195, true, "", QPointF(6.5, 100), false},
                      ShapeCase{"inner band at the bottom", 260, 195, true, "", QPointF(100, 189.5), true},
                      ShapeCase{"handle over the hole", 260, 195, true, "", QPointF(253.5, 188.5), true},
                      ShapeCase{"beside the handle", 260, 195, true, "", QPointF(252.5, 187.5), false},
                      ShapeCase{"text inside", 260, 195, true, "Текст", QPointF(10, 12), true},
                      ShapeCase{"small box has no hole", 12, 12, true, "", QPointF(6, 6), true},
                      ShapeCase{"box of 26 has a hole", 26, 26, true, "", QPointF(8, 8), false},
                      ShapeCase{"no box: band misses", 260, 195, false, "Текст", QPointF(0, 100), false},
                      ShapeCase{"no box: text hits", 260, 195, false, "Текст", QPointF(10, 12), true}));

struct CornerCase {
    char const* name;
    QPointF point;
    bool inZone;
};

void PrintTo(CornerCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentCornerZoneTest : public CommentTest, public ::testing::WithParamInterface<CornerCase> {};

// The strip below covers x 246 to 267 and y 195 to 202, the one at the right x 260 to 267 and y
// 181 to 202; they share the 7 x 7 square beyond the corner. Most points lie half a pixel to
// either side of a border. The comment is not selected, so the zone does not depend on the handle
// being shown.
TEST_P(CommentCornerZoneTest, HandleAndTheStripsBesideTheCorner)
{
    CornerCase const& c = GetParam();
    CommentLabel* comment = add(0, 0);
    EXPECT_EQ(comment->impl().cornerContains(c.point), c.inZone);
}

// The box is 260 x 195; the strips are 21 x 7 below and 7 x 21 right of the corner.
INSTANTIATE_TEST_SUITE_P(Points, CommentCornerZoneTest,
                         ::testing::Values(CornerCase{"handle", QPointF(253.5, 188.5), true},
                                           CornerCase{"inside beside the handle", QPointF(252.5, 187.5),
                                                      false},
                                           CornerCase{"strip below", QPointF(246.5, 201.5), true},
                                           CornerCase{"left of the strip below", QPointF(245.5, 198), false},
                                           CornerCase{"below the strip below", QPointF(250, 202.5), false},
                                           CornerCase{"strip right", QPointF(266.5, 181.5), true},
                                           CornerCase{"above the strip right", QPointF(263, 180.5), false},
                                           CornerCase{"beyond the corner", QPointF(267.5, 198), false},
                                           CornerCase{"middle of the box", QPointF(130, 97), false}));

TEST_F(CommentLabelLayoutTest, FittingRoundsThePaddedTextBlockUpToTheGrid)
{
    CommentLabel* comment = add(0, 0);
    QString const text = "Some text\nin three\nlines";
    change(comment, [&text](CommentLabelProperties& p) { p.text = text; });
    QFontMetrics const m = defaultMetrics();
    int const wide = std::max(
        {m.horizontalAdvance("Some text"), m.horizontalAdvance("in three"), m.horizontalAdvance("lines")});
    // Fitting pads with 6 pixels on each side, 12 in all, unlike the 14 that the bounding
    // rectangle adds.
    QSize const block(wide + 12, 3 * m.height() + 12);
    EXPECT_EQ(comment->impl().textBlockSize(), block);
    const_cast<CommentLabel::Impl&>(comment->impl()).fitToText();
    // Rounds up to a multiple of 13 and leaves multiples alone: 40 gives 52 / 13 * 13 = 52, and 39
    // gives 51 / 13 * 13 = 39.
    auto const up = [](int v) { return (v + 12) / 13 * 13; };
    EXPECT_EQ(comment->width(), static_cast<unsigned int>(up(block.width())));
    EXPECT_EQ(comment->height(), static_cast<unsigned int>(up(block.height())));
    // These three do not use the helper above: together they say that the width is the smallest
    // multiple of 13 that holds the block, so an error in the helper cannot hide one in the
    // fitting.
    EXPECT_EQ(comment->width() % 13, 0u);
    EXPECT_GE(comment->width(), static_cast<unsigned int>(block.width()));
    EXPECT_LT(comment->width(), static_cast<unsigned int>(block.width() + 13));
}

TEST_F(CommentLabelLayoutTest, FittingKeepsASizeAlreadyOnTheGrid)
{
    CommentLabel* comment = add(0, 0);
    // An empty line padded is 12 wide, one grid step rounded up; a pixel size whose padded height
    // lies on the grid keeps it.
    change(comment, [](CommentLabelProperties& p) { p.text.clear(); });
    // The search is needed because line heights depend on the font. A line height of 14 would do,
    // as 14 + 12 = 26 is two grid steps.
    int size = 1;
    for (; size < 200; ++size) {
        change(comment, [size](CommentLabelProperties& p) { p.fontPixelSize = size; });
        if ((comment->impl().lineHeight.get() + 12) % 13 == 0)
            break;
    }
    // Without a match the loop ends at 200, and the checks below would say nothing about a height
    // that is already on the grid.
    ASSERT_LT(size, 200);
    const_cast<CommentLabel::Impl&>(comment->impl()).fitToText();
    EXPECT_EQ(comment->width(), 13u);
    EXPECT_EQ(comment->height(), static_cast<unsigned int>(comment->impl().lineHeight.get() + 12));
}

// Pixels of a comment at (0, 0) drawn with its origin at (20, 20).
class CommentPaintTest : public CommentTest {
protected:
    // The offset leaves 20 pixels of margin on the left and at the top. The image covers x from
    // -20 to 299 and y from -20 to 239 in the comment's coordinates, enough for the default box
    // and its band.
    QImage render(CommentLabel* comment) { return renderAlone(comment, QPoint(20, 20), QSize(320, 260)); }
    static QColor at(QImage const& image, int x, int y) { return image.pixelColor(x + 20, y + 20); }
    // Counts pixels whose three channel differences add up to less than 60. Smoothed letters
    // seldom have the exact colour: against black, (20, 20, 19) counts and (20, 20, 20) does not.
    // QRect's bottom and right are inclusive, hence <= in the loops.
    static int pixelsNear(QImage const& image, QRect const& area, QColor const& color)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                QColor const c = at(image, x, y);
                if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                        std::abs(c.blue() - color.blue()) <
                    60)
                    ++count;
            }
        }
        return count;
    }
};

struct CommentPaintCase {
    char const* name;
    bool outline;
    bool fill;
};

void PrintTo(CommentPaintCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentBoxPaintTest : public CommentPaintTest, public ::testing::WithParamInterface<CommentPaintCase> {};

// The fill is set to yellow because the default white could not be told from the background. The
// probed points lie away from the text, which sits at the top left.
TEST_P(CommentBoxPaintTest, OutlineAndFillAreDrawnOnlyWhenOn)
{
    CommentPaintCase const& c = GetParam();
    CommentLabel* comment = add(0, 0);
    change(comment, [&c](CommentLabelProperties& p) {
        p.outline = c.outline;
        p.fill = c.fill;
        p.fillColor = qRgb(255, 255, 0);
    });
    QImage const image = render(comment);
    QColor const outline(15, 97, 58);
    QColor const fill(255, 255, 0);
    // The pen of width 2 covers the pixels on both sides of the box edge.
    EXPECT_EQ(at(image, 100, -1), c.outline ? outline : QColor(Qt::white));
    // The first pixel inside the edge belongs to the pen when there is one, since the outline is
    // drawn over the fill.
    EXPECT_EQ(at(image, 100, 0), c.outline ? outline : (c.fill ? fill : QColor(Qt::white)));
    EXPECT_EQ(at(image, -1, 100), c.outline ? outline : QColor(Qt::white));
    EXPECT_EQ(at(image, 130, 100), c.fill ? fill : QColor(Qt::white));
    EXPECT_EQ(at(image, 100, 2), c.fill ? fill : QColor(Qt::white));
    // The pen on the right edge covers the columns 259 and 260. Column 262 still lies in the band
    // that takes hits, which must leave no trace in the picture.
    EXPECT_EQ(at(image, 262, 100), QColor(Qt::white));
    // The text is drawn in every case.
    EXPECT_GT(pixelsNear(image, comment->impl().textRect.get(), Qt::black), 10);
}

INSTANTIATE_TEST_SUITE_P(Flags, CommentBoxPaintTest,
                         ::testing::Values(CommentPaintCase{"outline and fill", true, true},
                                           CommentPaintCase{"outline", true, false}, CommentPaintCase{"fill", false, true},
                                           CommentPaintCase{"neither", false, false}));

// The same comment is rendered before and after selecting. The first picture proves that the
// selection colour was absent, so finding it in the second is due to the selection.
TEST_F(CommentPaintTest, SelectedBoxShowsTheHandleAndTheSelectionColour)
{
    CommentLabel* comment = add(0, 0);
    QColor const selected = Settings::instance()->Diagram.LineSelectedColor.get();
    QImage const plain = render(comment);
    EXPECT_EQ(at(plain, 255, 190), QColor(Qt::white));
    EXPECT_EQ(pixelsNear(plain, comment->impl().textRect.get(), selected), 0);
    comment->setSelectionState(true);
    QImage const image = render(comment);
    EXPECT_EQ(at(image, 255, 190), selected);
    EXPECT_EQ(at(image, 100, 0), selected);
    EXPECT_EQ(at(image, 130, 100), QColor(Qt::white));
    EXPECT_GT(pixelsNear(image, comment->impl().textRect.get(), selected), 10);
    // No black may be left over. The counts work as long as the selection colour from the settings
    // is further than the tolerance from black.
    EXPECT_EQ(pixelsNear(image, comment->impl().textRect.get(), Qt::black), 0);
}

TEST_F(CommentPaintTest, SelectedFillWithoutOutlineGetsASelectionOutline)
{
    CommentLabel* comment = add(0, 0);
    // The fill stays on, as it is by default, so the comment still has a box. Its pixel at x = -1
    // can be coloured only by a pen.
    change(comment, [](CommentLabelProperties& p) { p.outline = false; });
    comment->setSelectionState(true);
    QImage const image = render(comment);
    EXPECT_EQ(at(image, -1, 100), Settings::instance()->Diagram.LineSelectedColor.get());
}

TEST_F(CommentPaintTest, TextInItsColourStandsOnItsBaselines)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        // Two equal lines have the same width, so the maximum width used below fits either of
        // them. The letter H has a flat foot and no descender.
        p.text = "HHHH\nHHHH";
        p.textColor = qRgb(200, 0, 0);
        p.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    });
    QImage const image = render(comment);
    CommentLabel::Impl const& d = comment->impl();
    QFontMetrics const m = defaultMetrics();
    for (QPoint const& baseline : d.linePositions.get()) {
        // The capital letters fill the cap height just above the baseline, and nothing lies just
        // below it.
        QRect const above(baseline.x(), baseline.y() - m.capHeight() + 2, d.maxLineWidth.get(),
                          m.capHeight() - 4);
        // Both areas keep 2 pixels away from the edges of the letters, where smoothing blurs them.
        // With a cap height of 12 the upper one takes the rows from 10 to 3 above the baseline,
        // and this one the rows 2 and 3 below it.
        QRect const below(baseline.x(), baseline.y() + 2, d.maxLineWidth.get(), 2);
        // A sixth of the area is enough to show that letters are there, without depending on how
        // thick the stems of the font are.
        EXPECT_GT(pixelsNear(image, above, QColor(200, 0, 0)), above.width() * above.height() / 6);
        EXPECT_EQ(pixelsNear(image, below, QColor(200, 0, 0)), 0);
    }
}

} // namespace
