// Draws the program's action and dialog icons as PNG files into the folder given on the command
// line, each under its resource path (for example "actions/scene/lock.png"). The icons are
// committed; run this again only when the look changes:
//   QT_QPA_PLATFORM=offscreen kavr_draw_program_icons kavrilab/resources/icons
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

// Default edge length in pixels. Apart from the padlock, the drawings here use fixed coordinates
// for this size and are not scaled, so changing it alone would crop them or leave empty space.
constexpr int programIconSide = 32;
QColor const programIconInk(50, 55, 70);
QColor const programIconPaper(250, 250, 245);

QImage blankIcon(int side = programIconSide)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // QImage does not initialise its pixels, so the transparent background has to be filled in
    // explicitly.
    image.fill(Qt::transparent);
    return image;
}

// Runs the painting at once, which is why callers can pass lambdas that capture by reference. The
// painter ends with this call, so the image is no longer being painted on when the caller returns
// it.
void paintOn(QImage& image, std::function<void(QPainter&)> const& paint)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
}

QFont boldFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// Each coordinate and pen width is multiplied by u, so the same drawing works at different sizes.
// For a side of 14, u is 0.4375 and the shackle's 3-unit pen becomes about 1.3 pixels wide.
void drawPadlock(QPainter& painter, double side)
{
    double const u = side / 32.0;
    painter.setPen(QPen(programIconInk, 3.0 * u));
    painter.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree, so this is the upper half of the ellipse,
    // starting at three o'clock. The half ends at y = 12, where the two straight legs take over.
    painter.drawArc(QRectF(9 * u, 4 * u, 14 * u, 16 * u), 0, 180 * 16);
    painter.drawLine(QPointF(9 * u, 12 * u), QPointF(9 * u, 15 * u));
    painter.drawLine(QPointF(23 * u, 12 * u), QPointF(23 * u, 15 * u));
    painter.setPen(QPen(programIconInk, 1.5 * u));
    painter.setBrush(QColor(230, 180, 60));
    // The body starts at y = 14 and is drawn after the shackle, so it hides the ends of the legs
    // at y = 15.
    painter.drawRoundedRect(QRectF(6 * u, 14 * u, 20 * u, 15 * u), 2 * u, 2 * u);
    painter.setBrush(programIconInk);
    painter.drawEllipse(QPointF(16 * u, 20 * u), 2 * u, 2 * u);
    painter.drawRect(QRectF(15.2 * u, 20 * u, 1.6 * u, 5 * u));
}

QImage padlockIcon(int side)
{
    QImage image = blankIcon(side);
    paintOn(image, [side](QPainter& p) { drawPadlock(p, side); });
    return image;
}

QImage pasteIcon()
{
    QImage image = blankIcon();
    paintOn(image, [](QPainter& p) {
        p.setPen(QPen(programIconInk, 1.5));
        p.setBrush(QColor(190, 140, 90));
        p.drawRoundedRect(QRectF(4, 5, 20, 25), 2, 2);
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(9, 2, 10, 6), 1.5, 1.5);
        p.setBrush(programIconPaper);
        p.drawRect(QRectF(13, 12, 16, 18));
        // Four text lines at y = 16, 19.5, 23 and 26.5, inside the paper that spans 12 to 30.
        for (int row = 0; row < 4; ++row)
            p.drawLine(QPointF(16, 16 + 3.5 * row), QPointF(26, 16 + 3.5 * row));
    });
    return image;
}

QImage leaveBlockIcon()
{
    QImage image = blankIcon();
    paintOn(image, [](QPainter& p) {
        p.setPen(QPen(programIconInk, 1.5));
        p.setBrush(QColor(220, 230, 245));
        p.drawRect(QRectF(3, 12, 22, 17));
        p.setPen(QPen(QColor(30, 110, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft stops at (24, 8), inside the arrowhead, so the head drawn next covers its
        // round end.
        p.drawLine(QPointF(14, 22), QPointF(24, 8));
        p.setBrush(QColor(30, 110, 200));
        p.drawPolygon(QPolygonF({QPointF(28, 3), QPointF(18, 6), QPointF(26, 12)}));
    });
    return image;
}

QImage letterBoxIcon(QString const& letters, QColor const& fill)
{
    QImage image = blankIcon();
    paintOn(image, [&](QPainter& p) {
        p.setPen(QPen(programIconInk, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
        p.setFont(boldFont(13));
        // The letters take the pen colour, so they match the outline; the brush affects just the
        // box.
        p.drawText(QRectF(2, 6, 28, 20), Qt::AlignCenter, letters);
    });
    return image;
}

QImage magnifierIcon(bool plus)
{
    QImage image = blankIcon();
    paintOn(image, [plus](QPainter& p) {
        p.setPen(QPen(programIconInk, 4, Qt::SolidLine, Qt::RoundCap));
        // The handle is drawn before the lens, whose rim crosses the diagonal at about 20.07 and
        // so covers the handle's start at 20.
        p.drawLine(QPointF(20, 20), QPointF(28, 28));
        p.setPen(QPen(programIconInk, 2));
        p.setBrush(programIconPaper);
        p.drawEllipse(QPointF(13, 13), 10, 10);
        p.setPen(QPen(programIconInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(18, 13));
        // Both signs share the horizontal bar; the upright one turns the minus into a plus.
        if (plus)
            p.drawLine(QPointF(13, 8), QPointF(13, 18));
    });
    return image;
}

// A flag of three horizontal stripes, top to bottom.
QImage stripedFlagIcon(QColor const& top, QColor const& middle, QColor const& bottom)
{
    QImage image = blankIcon();
    paintOn(image, [&](QPainter& p) {
        QRectF const flag(2, 7, 28, 18);
        // The flag is 18 high, so each stripe is 6. The grey frame comes after the stripes, which
        // would otherwise paint over its inner half and leave a white stripe without a clear edge.
        double const stripe = flag.height() / 3;
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(flag.left(), flag.top(), flag.width(), stripe), top);
        p.fillRect(QRectF(flag.left(), flag.top() + stripe, flag.width(), stripe), middle);
        p.fillRect(QRectF(flag.left(), flag.top() + 2 * stripe, flag.width(), stripe), bottom);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(flag);
    });
    return image;
}

// A blue field with a red cross edged in white, for the English language.
QImage crossFlagIcon()
{
    QImage image = blankIcon();
    paintOn(image, [](QPainter& p) {
        QRectF const flag(2, 7, 28, 18);
        p.fillRect(flag, QColor(1, 33, 105));
        // The thick diagonals reach past the corners of the flag, and the clip cuts them off at
        // its edge.
        p.setClipRect(flag);
        p.setPen(QPen(Qt::white, 5));
        p.drawLine(flag.topLeft(), flag.bottomRight());
        p.drawLine(flag.bottomLeft(), flag.topRight());
        // The narrower red line on the same path leaves 1.5 units of white on each side.
        p.setPen(QPen(QColor(200, 16, 46), 2));
        p.drawLine(flag.topLeft(), flag.bottomRight());
        p.drawLine(flag.bottomLeft(), flag.topRight());
        // Both white bars go down before both red ones; otherwise the second white bar would cut
        // through the first red one. Widths of 8 and 5 leave a white edge of 1.5 on each side.
        p.fillRect(QRectF(flag.center().x() - 4, flag.top(), 8, flag.height()), Qt::white);
        p.fillRect(QRectF(flag.left(), flag.center().y() - 4, flag.width(), 8), Qt::white);
        p.fillRect(QRectF(flag.center().x() - 2.5, flag.top(), 5, flag.height()), QColor(200, 16, 46));
        p.fillRect(QRectF(flag.left(), flag.center().y() - 2.5, flag.width(), 5), QColor(200, 16, 46));
        // The frame's pen straddles the edge of the flag, so with the clip still on its outer half
        // would be lost.
        p.setClipping(false);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(flag);
    });
    return image;
}
} // namespace

// Returns 0 when all icons were saved, 1 when at least one failed and 2 for a wrong command line.
int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kavr_draw_program_icons <folder>\n";
        return 2;
    }
    QDir const folder(QString::fromLocal8Bit(argv[1]));
    // The images are drawn while this table is being built, so the QGuiApplication above must
    // already exist for the icons with letters.
    std::vector<std::pair<QString, QImage>> const icons = {
        {QStringLiteral("actions/edit/paste.png"), pasteIcon()},
        {QStringLiteral("actions/language/ru.png"),
         stripedFlagIcon(Qt::white, QColor(0, 57, 166), QColor(213, 43, 30))},
        {QStringLiteral("actions/language/en.png"), crossFlagIcon()},
        {QStringLiteral("actions/scene/leave-block.png"), leaveBlockIcon()},
        {QStringLiteral("actions/scene/lock.png"), padlockIcon(programIconSide)},
        {QStringLiteral("dialogs/const.png"), letterBoxIcon(QStringLiteral("#"), QColor(255, 240, 200))},
        {QStringLiteral("dialogs/reg.png"), letterBoxIcon(QStringLiteral("R"), QColor(210, 235, 210))},
        {QStringLiteral("dialogs/zoom-in.png"), magnifierIcon(true)},
        {QStringLiteral("dialogs/zoom-out.png"), magnifierIcon(false)},
        // Shown inside the path bar's text, at the text's height.
        {QStringLiteral("dialogs/block-path-lock.png"), padlockIcon(14)},
    };
    // Stays true until a save fails. The loop still tries the remaining icons, because &= does not
    // short-circuit.
    bool ok = true;
    for (auto const& icon : icons)
        ok &= saveIcon(icon.second, folder, icon.first);
    return ok ? 0 : 1;
}
