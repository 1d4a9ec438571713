// Draws the element box icons as PNG files into the folder given on the command line. The icons
// are committed; run this again only when the element types or the look change:
//   QT_QPA_PLATFORM=offscreen kavr_draw_toolbox_icons kavrilab/resources/toolbox
#include "editor/ElementTypeInfo.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

constexpr int iconSide = 64;
QColor const outline(60, 60, 70);

// The largest bold font up to `maxSize` pixels in which the text fits the width.
QFont fittedFont(QString const& text, double width, int maxSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    for (int size = maxSize; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

void drawCentredText(QPainter& painter, QRectF const& rect, QString const& text, int maxSize,
                     QColor const& colour = outline)
{
    painter.setFont(fittedFont(text, rect.width() - 4, maxSize));
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

// Stubs spread evenly along one edge of the block, at most eight so that they stay apart.
void drawPinStubs(QPainter& painter, int count, double x0, double x1, double top, double bottom)
{
    int const shown = std::min(count, 8);
    painter.setPen(QPen(outline, 2.5));
    for (int i = 0; i < shown; ++i) {
        double const y = top + (bottom - top) * (i + 1) / (shown + 1);
        painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    }
}

// The operator or mnemonic of an element: its name's text in parentheses, without the operand
// letters ("X && Y" gives "&&", "NOT X" gives "NOT").
QString elementSymbol(unsigned short type)
{
    QString const name = ElementTypeInfo::name(type);
    QRegularExpressionMatch const m = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(name);
    QString symbol = m.hasMatch() ? m.captured(1) : ElementTypeInfo::shortName(type);
    symbol.remove(QRegularExpression(QStringLiteral("^X\\s+|\\s+[XY]$|X$")));
    symbol = symbol.trimmed();
    return symbol.isEmpty() ? ElementTypeInfo::shortName(type) : symbol;
}

// A transparent icon on which `draw` paints with antialiasing.
QImage drawnIcon(std::function<void(QPainter&)> const& draw)
{
    QImage image(iconSide, iconSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// A block body with its pin stubs; returns the body's rectangle.
QRectF drawBlock(QPainter& painter, int inputs, int outputs, QColor const& fill)
{
    QRectF const block(12, 6, 40, 52);
    drawPinStubs(painter, inputs, 3, block.left(), block.top(), block.bottom());
    drawPinStubs(painter, outputs, block.right(), 61, block.top(), block.bottom());
    painter.setPen(QPen(outline, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(block, 3, 3);
    return block;
}

QImage elementIcon(unsigned short type)
{
    return drawnIcon([type](QPainter& painter) {
        QRectF const block = drawBlock(painter, ElementTypeInfo::inputCount(type),
                                       ElementTypeInfo::outputCount(type), QColor(252, 252, 245));
        drawCentredText(painter, block, elementSymbol(type), 20);
    });
}

// A terminal: a flag pointing right, in the colour of its kind, with its text.
QImage terminalIcon(QColor const& fill, QString const& text, bool dashedFrame)
{
    return drawnIcon([&](QPainter& painter) {
        QPolygonF const flag(QVector<QPointF>{{4, 16}, {46, 16}, {60, 32}, {46, 48}, {4, 48}});
        QPen pen(outline, 2);
        if (dashedFrame)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawPolygon(flag);
        drawCentredText(painter, QRectF(4, 16, 44, 32), text, 16);
    });
}

QImage constantIcon()
{
    return drawnIcon([](QPainter& painter) {
        painter.setPen(QPen(outline, 2));
        painter.setBrush(QColor(255, 236, 160));
        painter.drawRoundedRect(QRectF(4, 16, 46, 32), 8, 8);
        painter.setPen(QPen(outline, 2.5));
        painter.drawLine(QPointF(50, 32), QPointF(61, 32));
        drawCentredText(painter, QRectF(4, 16, 46, 32), QStringLiteral("123"), 17);
    });
}

QImage labelIcon()
{
    return drawnIcon([](QPainter& painter) {
        painter.setPen(QPen(outline, 1.5, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 225));
        painter.drawRect(QRectF(5, 12, 54, 40));
        drawCentredText(painter, QRectF(5, 12, 54, 40), QStringLiteral("Aa"), 24);
    });
}

// A block with a small diagram inside.
QImage compositeIcon()
{
    return drawnIcon([](QPainter& painter) {
        drawBlock(painter, 1, 1, QColor(225, 235, 255));
        painter.setPen(QPen(outline, 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(17, 14, 12, 12));
        painter.drawRect(QRectF(35, 38, 12, 12));
        painter.drawLine(QPointF(29, 20), QPointF(32, 20));
        painter.drawLine(QPointF(32, 20), QPointF(32, 44));
        painter.drawLine(QPointF(32, 44), QPointF(35, 44));
    });
}

bool save(QImage const& image, QDir const& folder, QString const& name)
{
    QString const path = folder.filePath(name + QStringLiteral(".png"));
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kavr_draw_toolbox_icons <folder>\n";
        return 2;
    }
    QDir const folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    QColor const registerColour(190, 230, 190);
    QColor const compositePinColour(200, 220, 250);
    ok &= save(terminalIcon(registerColour, QStringLiteral("IN"), false), folder, QStringLiteral("reg-in"));
    ok &= save(terminalIcon(registerColour, QStringLiteral("OUT"), false), folder, QStringLiteral("reg-out"));
    ok &=
        save(terminalIcon(compositePinColour, QStringLiteral("IN"), true), folder, QStringLiteral("comp-in"));
    ok &= save(terminalIcon(compositePinColour, QStringLiteral("OUT"), true), folder,
               QStringLiteral("comp-out"));
    ok &= save(constantIcon(), folder, QStringLiteral("const"));
    ok &= save(labelIcon(), folder, QStringLiteral("label"));
    ok &= save(compositeIcon(), folder, QStringLiteral("composite"));
    for (unsigned short type : ElementTypeInfo::typeIds()) {
        QString const name = QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0')).toUpper();
        ok &= save(elementIcon(type), folder, name);
    }
    return ok ? 0 : 1;
}
