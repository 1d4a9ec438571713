// Draws the main window's icons (actions, status fields, tool-bar editor, program icon) as PNG
// files into the folder given on the command line, each under its resource path (for example
// "actions/file/open.png"). The icons are committed; run this again only when the look changes:
//   QT_QPA_PLATFORM=offscreen kavr_draw_main_window_icons kavrilab/resources/icons
#include "IconFile.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Default edge length in pixels. The pictures below are laid out on a grid of 32 by 32 units
// whatever the output size, and drawnIcon does the scaling.
constexpr int windowIconSide = 32;
QColor const windowIconInk(50, 55, 70);
QColor const windowIconPaper(250, 250, 245);
QColor const fileColour(70, 120, 200);
QColor const editColour(90, 90, 110);
QColor const deviceColour(40, 140, 90);
QColor const simColour(200, 110, 30);
QColor const toolsColour(120, 80, 170);
QColor const statusColour(80, 100, 130);

using Painting = std::function<void(QPainter&)>;

// Runs a painting on a fresh transparent image. The painter is scaled from the 32-unit grid to the
// wanted size, so with a side of 64 the factor is 2 and a pen 1.5 units wide comes out 3 pixels
// wide. Paintings therefore never need to know the real size.
QImage drawnIcon(Painting const& paint, int side = windowIconSide)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(side / 32.0, side / 32.0);
    paint(painter);
    return image;
}

// The size is in pixels rather than points, so it does not depend on the screen's resolution and
// scales with the painter like the shapes do. If the named family is not installed, Qt substitutes
// another and the symbols may look different.
QFont glyphFont(int pixels, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    font.setPixelSize(pixels);
    return font;
}

// Centres the text in the box. The painter keeps the new pen and font afterwards, so a shape drawn
// next has to set its own pen.
void glyph(QPainter& p, QRectF const& box, QString const& text, QColor const& colour, int pixels)
{
    p.setPen(colour);
    p.setFont(glyphFont(pixels));
    p.drawText(box, Qt::AlignCenter, text);
}

// A sheet of paper with a folded corner.
void sheet(QPainter& p, QRectF const& r = QRectF(6, 2, 20, 28))
{
    // The top right corner is cut off by this much on both edges. With the default rectangle the
    // cut runs from (19, 2) to (26, 9).
    double const fold = 7;
    QPolygonF const outline({r.topLeft(), QPointF(r.right() - fold, r.top()),
                             QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()});
    p.setPen(QPen(windowIconInk, 1.5));
    p.setBrush(windowIconPaper);
    p.drawPolygon(outline);
    // The flap fills the inner half of the cut corner: for the default rectangle, the triangle
    // (19, 2), (19, 9), (26, 9). It keeps the outline pen set above.
    p.setBrush(QColor(215, 215, 205));
    p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)}));
}

// A round badge in the lower right corner with a glyph, over whatever is drawn below it.
void badge(QPainter& p, QColor const& fill, QString const& text)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fill);
    // The circle spans 14.5 to 31.5 on both axes, which is exactly the box that the glyph is
    // centred in.
    p.drawEllipse(QPointF(23, 23), 8.5, 8.5);
    glyph(p, QRectF(14.5, 14.5, 17, 17), text, Qt::white, 12);
}

// A rounded tile in the colour of the action's group with a glyph on it.
Painting tile(QColor const& fill, QString const& text, int pixels = 18)
{
    // Nothing is drawn yet: the returned painting runs later, inside drawnIcon. It captures by
    // value because the parameters are gone by then.
    return [fill, text, pixels](QPainter& p) {
        p.setPen(QPen(fill.darker(130), 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        glyph(p, QRectF(2, 2, 28, 28), text, Qt::white, pixels);
    };
}

// The sheet is shifted left and made shorter than the default one, leaving room for the badge to
// overlap its lower right corner. The sheet must be drawn first, or it would cover the badge.
Painting sheetWith(QColor const& fill, QString const& text)
{
    return [fill, text](QPainter& p) {
        sheet(p, QRectF(3, 2, 20, 26));
        badge(p, fill, text);
    };
}

void folderPicture(QPainter& p)
{
    p.setPen(QPen(windowIconInk, 1.5));
    p.setBrush(QColor(235, 190, 90));
    // The back of the folder with its tab goes first; the lighter front is drawn over it, its top
    // edge moved 3 units to the right so that it looks tilted open.
    p.drawPolygon(QPolygonF(
        {QPointF(2, 8), QPointF(11, 8), QPointF(14, 11), QPointF(28, 11), QPointF(28, 27), QPointF(2, 27)}));
    p.setBrush(QColor(250, 215, 120));
    p.drawPolygon(QPolygonF({QPointF(5, 15), QPointF(31, 15), QPointF(28, 27), QPointF(2, 27)}));
}

void floppy(QPainter& p)
{
    p.setPen(QPen(windowIconInk, 1.5));
    p.setBrush(fileColour);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
    // The parts are layered: the light area lies on the body, and the dark slot drawn last falls
    // inside that area (19 to 22 within 8 to 24).
    p.setBrush(windowIconPaper);
    p.drawRect(QRectF(8, 3, 16, 10));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(8, 18, 16, 11));
    p.setBrush(windowIconInk);
    p.drawRect(QRectF(19, 5, 3, 6));
}

void magnifier(QPainter& p)
{
    p.setPen(QPen(windowIconInk, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the lens hides its inner end. The rim crosses the diagonal at
    // about 13 + 9 × 0.71 = 19.4, just beyond the handle's start at 19.
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
    p.setPen(QPen(windowIconInk, 2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
}

// An empty mark gives the plain magnifier. Otherwise the mark is centred in the square around the
// lens, which spans 4 to 22.
Painting findIcon(QString const& mark)
{
    return [mark](QPainter& p) {
        magnifier(p);
        if (!mark.isEmpty())
            glyph(p, QRectF(4, 4, 18, 18), mark, windowIconInk, 11);
    };
}

void chip(QPainter& p, QColor const& body)
{
    p.setPen(QPen(windowIconInk, 1.5));
    // Four pairs of legs at x = 9, 13.7, 18.4 and 23.1. They end at y = 7 and start again at y =
    // 25, the edges of the body, whose outline is drawn over the joints.
    for (int i = 0; i < 4; ++i) {
        double const x = 9 + i * 4.7;
        p.drawLine(QPointF(x, 3), QPointF(x, 7));
        p.drawLine(QPointF(x, 25), QPointF(x, 29));
    }
    p.setBrush(body);
    p.drawRoundedRect(QRectF(5, 7, 22, 18), 2, 2);
}

// With an empty text no badge is drawn and the mark colour is not used, so the caller may then
// pass an invalid QColor.
Painting chipWith(QString const& text, QColor const& mark)
{
    return [text, mark](QPainter& p) {
        chip(p, QColor(70, 75, 90));
        if (!text.isEmpty())
            badge(p, mark, text);
    };
}

// Points to the right, with its tip 16 units from the left edge: the default of 9 spans 9 to 25.
void triangle(QPainter& p, QColor const& fill, double left = 9)
{
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(left, 6), QPointF(left + 16, 16), QPointF(left, 26)}));
}

// A function block with an input and an output wire: the program's own picture.
Painting programIcon()
{
    return [](QPainter& p) {
        // The wires come before the block because their round caps reach 1.25 units past the end
        // points, into the block, where its fill then covers them.
        p.setPen(QPen(QColor(30, 90, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(1, 11), QPointF(8, 11));
        p.drawLine(QPointF(1, 21), QPointF(8, 21));
        p.drawLine(QPointF(24, 16), QPointF(31, 16));
        p.setPen(QPen(windowIconInk, 1.8));
        p.setBrush(QColor(255, 245, 200));
        p.drawRoundedRect(QRectF(8, 4, 16, 24), 2, 2);
        glyph(p, QRectF(8, 4, 16, 24), QStringLiteral("&"), windowIconInk, 15);
    };
}
} // namespace

// Returns 0 when all icons were saved, 1 when at least one failed and 2 for a wrong command line.
int main(int argc, char* argv[])
{
    // Fonts and text drawing need a running QGuiApplication, so it is created before any icon. It
    // also removes the options Qt itself understands, such as -platform, from argc and argv, which
    // is why the count is checked after it.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kavr_draw_main_window_icons <folder>\n";
        return 2;
    }
    QDir const folder(QString::fromLocal8Bit(argv[1]));
    QColor const red(200, 50, 40);
    QColor const green(40, 150, 70);
    // Pairs a path below the target folder with the painting for it. Building the table draws
    // nothing; each painting runs in the loop at the end. The paths are read as Latin-1, so keep
    // them to plain ASCII.
    std::vector<std::pair<char const*, Painting>> const icons = {
        {"actions/file/new.png", sheetWith(green, QStringLiteral("+"))},
        {"actions/file/open.png", [](QPainter& p) { folderPicture(p); }},
        {"actions/file/save.png", [](QPainter& p) { floppy(p); }},
        {"actions/file/save-as.png",
         [](QPainter& p) {
             floppy(p);
             badge(p, QColor(230, 150, 40), QStringLiteral("…"));
         }},
        {"actions/file/screenshot.png",
         [](QPainter& p) {
             p.setPen(QPen(windowIconInk, 1.5));
             p.setBrush(QColor(200, 230, 250));
             p.drawRect(QRectF(3, 6, 26, 20));
             p.setBrush(QColor(90, 170, 80));
             // The base of the hills lies on the lower edge of the frame at y = 26, so both share
             // one outline there.
             p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(12, 15), QPointF(19, 22), QPointF(23, 18),
                                      QPointF(29, 26)}));
             p.setBrush(QColor(250, 200, 60));
             p.drawEllipse(QPointF(23, 11), 2.5, 2.5);
         }},
        {"actions/file/properties.png", sheetWith(fileColour, QStringLiteral("i"))},
        {"actions/file/exit.png", tile(red, QStringLiteral("⇥"), 20)},
        {"actions/edit/undo.png", tile(editColour, QStringLiteral("↶"), 22)},
        {"actions/edit/redo.png", tile(editColour, QStringLiteral("↷"), 22)},
        {"actions/edit/cut.png",
         [](QPainter& p) { glyph(p, QRectF(0, 0, 32, 32), QStringLiteral("✂"), windowIconInk, 26); }},
        {"actions/edit/copy.png",
         [](QPainter& p) {
             // The rear sheet goes first; the second, moved 9 to the right and 7 down, covers part
             // of it.
             sheet(p, QRectF(3, 2, 16, 21));
             sheet(p, QRectF(12, 9, 16, 21));
         }},
        {"actions/edit/delete.png", tile(red, QStringLiteral("✕"), 18)},
        {"actions/edit/find.png", findIcon(QString())},
        {"actions/edit/find-next.png", findIcon(QStringLiteral("›"))},
        {"actions/edit/find-previous.png", findIcon(QStringLiteral("‹"))},
        {"actions/edit/find-block.png", findIcon(QStringLiteral("▪"))},
        {"actions/view/view-all.png", tile(fileColour, QStringLiteral("⤢"), 20)},
        {"actions/view/zoom-init.png", tile(fileColour, QStringLiteral("1:1"), 11)},
        {"actions/device/connect.png", chipWith(QStringLiteral("+"), green)},
        {"actions/device/disconnect.png", chipWith(QStringLiteral("−"), red)},
        {"actions/device/information.png", chipWith(QStringLiteral("i"), fileColour)},
        {"actions/device/run.png", chipWith(QStringLiteral("▶"), green)},
        {"actions/device/sys-write.png", chipWith(QStringLiteral("S"), deviceColour)},
        {"actions/device/sys-clean.png", chipWith(QStringLiteral("S"), red)},
        {"actions/device/write.png", chipWith(QStringLiteral("D"), deviceColour)},
        {"actions/device/clean.png", chipWith(QStringLiteral("D"), red)},
        {"actions/sim/sim.png", tile(simColour, QStringLiteral("⚙"), 20)},
        {"actions/sim/play.png", [green](QPainter& p) { triangle(p, green); }},
        {"actions/sim/pause.png",
         [](QPainter& p) {
             // Without an outline the bars keep their exact width of 6, at 8 to 14 and 18 to 24,
             // symmetric about the centre at 16.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 110, 200));
             p.drawRoundedRect(QRectF(8, 6, 6, 20), 1, 1);
             p.drawRoundedRect(QRectF(18, 6, 6, 20), 1, 1);
         }},
        {"actions/sim/step-into.png", tile(simColour, QStringLiteral("↓"), 20)},
        {"actions/sim/step-over.png", tile(simColour, QStringLiteral("↷"), 20)},
        {"actions/sim/loop.png", tile(simColour, QStringLiteral("⟳"), 20)},
        {"actions/sim/reset.png", tile(red, QStringLiteral("⇤"), 20)},
        {"actions/sim/realtime.png", tile(simColour, QStringLiteral("◷"), 20)},
        {"actions/sim/show-current.png", tile(simColour, QStringLiteral("◎"), 20)},
        {"actions/sim/dec.png", tile(simColour, QStringLiteral("10"), 13)},
        {"actions/sim/hex.png", tile(simColour, QStringLiteral("16"), 13)},
        {"actions/sim/bin.png", tile(simColour, QStringLiteral("01"), 13)},
        {"actions/sim/chr.png", tile(simColour, QStringLiteral("Ab"), 13)},
        {"actions/tools/renum.png", tile(toolsColour, QStringLiteral("№"), 16)},
        {"actions/tools/frame-size.png", tile(toolsColour, QStringLiteral("⬚"), 20)},
        {"actions/tools/adjust-frame.png", tile(toolsColour, QStringLiteral("⊡"), 20)},
        {"actions/tools/create-sfx.png", tile(toolsColour, QStringLiteral("SFX"), 10)},
        {"actions/tools/canmon.png", tile(toolsColour, QStringLiteral("CAN"), 10)},
        {"actions/tools/check-diagram.png", tile(green, QStringLiteral("✔"), 18)},
        {"actions/tools/settings.png", tile(toolsColour, QStringLiteral("⚙"), 20)},
        {"actions/tools/language.png", tile(fileColour, QStringLiteral("Aя"), 13)},
        {"actions/help/update.png", tile(green, QStringLiteral("⇩"), 20)},
        {"actions/help/manual.png", tile(fileColour, QStringLiteral("?"), 20)},
        {"statusbar/device.png", chipWith(QString(), QColor())},
        {"statusbar/connection.png", tile(statusColour, QStringLiteral("⇄"), 20)},
        {"statusbar/firmware.png", tile(statusColour, QStringLiteral("S"), 18)},
        {"statusbar/diagram.png", tile(statusColour, QStringLiteral("D"), 18)},
        {"statusbar/rom.png", tile(statusColour, QStringLiteral("R"), 18)},
        {"statusbar/ram.png", tile(statusColour, QStringLiteral("M"), 18)},
        {"statusbar/optimization.png", tile(statusColour, QStringLiteral("O"), 18)},
        {"statusbar/error.png", tile(red, QStringLiteral("!"), 20)},
        {"statusbar/warning.png", tile(QColor(220, 160, 20), QStringLiteral("!"), 20)},
        {"dialogs/tb-group.png", tile(editColour, QStringLiteral("▤"), 20)},
        {"dialogs/tb-widget.png", tile(fileColour, QStringLiteral("▭"), 20)},
    };
    bool ok = true;
    // The &= operator always evaluates its right side, so one failed icon does not stop the rest
    // from being written; a && here would skip them.
    for (auto const& icon : icons)
        ok &= saveIcon(drawnIcon(icon.second), folder, QString::fromLatin1(icon.first));
    // The program icon is the one drawn at 64 pixels, and it goes directly into the target folder
    // rather than a subfolder.
    ok &= saveIcon(drawnIcon(programIcon(), 64), folder, QStringLiteral("app-icon.png"));
    return ok ? 0 : 1;
}
