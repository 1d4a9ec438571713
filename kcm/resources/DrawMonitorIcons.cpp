// Draws the bus monitor's icons into the given folder as the ".ico" files its resource bundle
// names, with the bundle's index "icons.qrc". Run at build time, so the pictures live as code.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Side lengths in pixels of the square pictures: the larger for icons at the top of the folder,
// the smaller for those under "status-bar".
constexpr int kActionSize = 32;
constexpr int kStatusSize = 16;

// One picture of the bundle. The path is relative to the output folder and goes into the index
// unchanged. The draw function gets the side length as a double, so shapes are given as fractions
// of it and divisions keep their fraction.
struct Icon {
    char const* path;
    int size;
    std::function<void(QPainter&, double)> draw;
};

// Draws white bold text centred on a rounded tile that leaves one pixel free at each edge.
void label(QPainter& p, double s, QString const& text, QColor const& background)
{
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 6, s / 6);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Three letters need a smaller font to fit the tile: at size 32, "HEX" gets 32 / 3.2 = 10
    // pixels and "16" gets 32 / 2.2 = 14, the fraction cut off. A single letter at size 16 gets 7.
    font.setPixelSize(int(s / (text.size() > 2 ? 3.2 : 2.2)));
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the tile.
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, text);
}

// Draws both zoom icons. The lens spans 0.1 to 0.65 of the side, so its centre is at 0.375, and
// the strokes of the sign run from 0.25 to 0.5 through that point. The horizontal stroke alone is
// the minus; the flag adds the vertical one.
void magnifier(QPainter& p, double s, bool plus)
{
    p.setPen(QPen(QColor(40, 40, 40), s / 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.55, s * 0.55));
    p.drawLine(QPointF(s * 0.6, s * 0.6), QPointF(s * 0.9, s * 0.9));
    p.setPen(QPen(QColor(40, 40, 40), s / 14));
    p.drawLine(QPointF(s * 0.25, s * 0.375), QPointF(s * 0.5, s * 0.375));
    if (plus)
        p.drawLine(QPointF(s * 0.375, s * 0.25), QPointF(s * 0.375, s * 0.5));
}

void triangle(QPainter& p, double s, QColor const& color)
{
    QPainterPath path;
    path.moveTo(s * 0.25, s * 0.15);
    path.lineTo(s * 0.85, s * 0.5);
    path.lineTo(s * 0.25, s * 0.85);
    path.closeSubpath();
    // The outline is a darker shade of the fill, so one color argument serves both.
    p.setPen(QPen(color.darker(), s / 20));
    p.setBrush(color);
    p.drawPath(path);
}

// Draws a yellow stripe between 0.3 and 0.7 of the height. The cross reaches past it on both
// sides, from 0.2 to 0.8, while the plain line lies clear below it at 0.85.
void highlighter(QPainter& p, double s, bool cross)
{
    p.setPen(QPen(QColor(120, 100, 0), s / 20));
    p.setBrush(QColor(255, 230, 0));
    p.drawRect(QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.4));
    p.setPen(QPen(cross ? QColor(200, 0, 0) : QColor(40, 40, 40), s / 10, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(s * 0.3, s * 0.2), QPointF(s * 0.7, s * 0.8));
        p.drawLine(QPointF(s * 0.7, s * 0.2), QPointF(s * 0.3, s * 0.8));
    } else {
        p.drawLine(QPointF(s * 0.2, s * 0.85), QPointF(s * 0.8, s * 0.85));
    }
}

// Draws a solid vertical arrow. The upward form mirrors the downward one: each height y becomes s
// - y, so one order of points serves both. As y grows downwards, the down arrow at size 16 has its
// tip at 14.4, the base of its head at 8.8 and the end of its shaft at 1.6.
void arrow(QPainter& p, double s, bool down, QColor const& color)
{
    QPainterPath path;
    double tip = down ? s * 0.9 : s * 0.1;
    double base = down ? s * 0.55 : s * 0.45;
    path.moveTo(s * 0.5, tip);
    path.lineTo(s * 0.15, base);
    path.lineTo(s * 0.35, base);
    path.lineTo(s * 0.35, down ? s * 0.1 : s * 0.9);
    path.lineTo(s * 0.65, down ? s * 0.1 : s * 0.9);
    path.lineTo(s * 0.65, base);
    path.lineTo(s * 0.85, base);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// The order here is the order of the index entries. A new icon needs only an entry here, since
// main writes the file and lists it; a subfolder in the path is made by writeIcon.
std::vector<Icon> icons()
{
    return {
        {"save.ico", kActionSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(20, 40, 90), s / 16));
             p.setBrush(QColor(60, 100, 200));
             p.drawRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
             // The inner rectangles are painted over the body and meet its edges: the white one
             // starts at 0.12 like the body, the grey one ends at 0.6 + 0.28 = 0.88, as the body
             // does at 0.12 + 0.76.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(s * 0.25, s * 0.12, s * 0.5, s * 0.3));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(s * 0.25, s * 0.6, s * 0.5, s * 0.28));
         }},
        {"exit.ico", kActionSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(90, 60, 30), s / 14));
             p.setBrush(QColor(180, 130, 80));
             p.drawRect(QRectF(s * 0.15, s * 0.1, s * 0.45, s * 0.8));
             // Drawn after the brown rectangle, which ends at 0.6, because the arrow's shaft
             // starts inside it at 0.45 and has to lie on top.
             p.setPen(QPen(QColor(200, 0, 0), s / 10, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s * 0.9, s * 0.5));
             p.drawLine(QPointF(s * 0.75, s * 0.35), QPointF(s * 0.9, s * 0.5));
             p.drawLine(QPointF(s * 0.75, s * 0.65), QPointF(s * 0.9, s * 0.5));
         }},
        {"hold-hl.ico", kActionSize, [](QPainter& p, double s) { highlighter(p, s, false); }},
        {"reset-hl.ico", kActionSize, [](QPainter& p, double s) { highlighter(p, s, true); }},
        {"16-bit.ico", kActionSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("16"), QColor(120, 60, 160)); }},
        {"hex.ico", kActionSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("HEX"), QColor(30, 110, 60)); }},
        {"dec.ico", kActionSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("DEC"), QColor(30, 80, 150)); }},
        {"bin.ico", kActionSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("BIN"), QColor(150, 70, 30)); }},
        {"zoom-in.ico", kActionSize, [](QPainter& p, double s) { magnifier(p, s, true); }},
        {"zoom-out.ico", kActionSize, [](QPainter& p, double s) { magnifier(p, s, false); }},
        {"options.ico", kActionSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(70, 70, 70), s / 7, Qt::SolidLine, Qt::RoundCap));
             // Four bars through the centre, turned by 0, 45, 90 and 135 degrees, give eight
             // teeth, as each bar sticks out on both sides.
             for (int k = 0; k < 4; ++k) {
                 p.save();
                 // Moving the origin to the centre before turning makes the bar rotate about the
                 // middle of the icon; save and restore keep the turns from adding up.
                 p.translate(s / 2, s / 2);
                 p.rotate(45.0 * k);
                 p.drawLine(QPointF(-s * 0.4, 0), QPointF(s * 0.4, 0));
                 p.restore();
             }
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(110, 110, 110));
             // This disc covers the crossing of the bars up to 0.28 and leaves their ends as
             // teeth. The smaller one on top makes a hole that is white, not transparent.
             p.drawEllipse(QPointF(s / 2, s / 2), s * 0.28, s * 0.28);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(s / 2, s / 2), s * 0.11, s * 0.11);
         }},
        {"start.ico", kActionSize, [](QPainter& p, double s) { triangle(p, s, QColor(40, 170, 60)); }},
        {"pause.ico", kActionSize,
         [](QPainter& p, double s) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 90, 180));
             // Bars 0.2 wide at 0.22 and 0.58 leave 0.22 free on either side, so the pair is
             // centred.
             p.drawRect(QRectF(s * 0.22, s * 0.15, s * 0.2, s * 0.7));
             p.drawRect(QRectF(s * 0.58, s * 0.15, s * 0.2, s * 0.7));
         }},
        {"stop.ico", kActionSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(120, 0, 0), s / 20));
             p.setBrush(QColor(210, 30, 30));
             p.drawRect(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64));
         }},
        {"status-bar/mode.ico", kStatusSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(30, 80, 150), s / 8));
             // The wave is an open path, which drawPath would close and fill if a brush were set.
             p.setBrush(Qt::NoBrush);
             QPainterPath wave;
             wave.moveTo(0, s * 0.7);
             // Each of four periods goes up, stays high for an eighth of the width, goes down and
             // stays low for another eighth. At size 16 a period is 4 pixels, with an edge every
             // 2.
             for (int k = 0; k < 4; ++k) {
                 double x = k * s / 4;
                 wave.lineTo(x, s * 0.3);
                 wave.lineTo(x + s / 8, s * 0.3);
                 wave.lineTo(x + s / 8, s * 0.7);
                 wave.lineTo(x + s / 4, s * 0.7);
             }
             p.drawPath(wave);
         }},
        {"status-bar/connection.ico", kStatusSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(60, 60, 60), s / 8, Qt::SolidLine, Qt::RoundCap));
             // Drawn first, so that the green block covers its middle part.
             p.drawLine(QPointF(s * 0.1, s * 0.5), QPointF(s * 0.9, s * 0.5));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 170, 60));
             p.drawRect(QRectF(s * 0.3, s * 0.25, s * 0.4, s * 0.5));
         }},
        {"status-bar/bus.ico", kStatusSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("B"), QColor(30, 110, 60)); }},
        {"status-bar/usb.ico", kStatusSize,
         [](QPainter& p, double s) { label(p, s, QStringLiteral("U"), QColor(30, 80, 150)); }},
        {"status-bar/filter.ico", kStatusSize,
         [](QPainter& p, double s) {
             QPainterPath funnel;
             funnel.moveTo(s * 0.05, s * 0.1);
             funnel.lineTo(s * 0.95, s * 0.1);
             funnel.lineTo(s * 0.6, s * 0.5);
             funnel.lineTo(s * 0.6, s * 0.95);
             funnel.lineTo(s * 0.4, s * 0.85);
             funnel.lineTo(s * 0.4, s * 0.5);
             funnel.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(90, 90, 90));
             p.drawPath(funnel);
         }},
        {"status-bar/rx.ico", kStatusSize,
         [](QPainter& p, double s) { arrow(p, s, true, QColor(40, 150, 60)); }},
        {"status-bar/tx.ico", kStatusSize,
         [](QPainter& p, double s) { arrow(p, s, false, QColor(200, 90, 20)); }},
        {"status-bar/baudrate.ico", kStatusSize,
         [](QPainter& p, double s) {
             p.setPen(QPen(QColor(60, 60, 60), s / 10));
             p.setBrush(Qt::NoBrush);
             // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock, so 0
             // and 180 * 16 = 2880 give the upper half. The circle's centre is at 0.1 + 0.4 = 0.5
             // across and 0.2 + 0.4 = 0.6 down, where the needle below starts.
             p.drawArc(QRectF(s * 0.1, s * 0.2, s * 0.8, s * 0.8), 0, 180 * 16);
             p.setPen(QPen(QColor(200, 30, 30), s / 8, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(s * 0.5, s * 0.6), QPointF(s * 0.8, s * 0.35));
         }},
    };
}

// Paints one icon and saves it; a failed write is reported on stderr with its path, and the false
// result makes main stop.
bool writeIcon(QDir const& folder, Icon const& icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter, and with it all painting, before the image is written.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.draw(painter, icon.size);
    }
    QString path = folder.filePath(QLatin1String(icon.path));
    folder.mkpath(QFileInfo(path).path());
    // Needs Qt's ICO image plugin; without it the write fails.
    QImageWriter writer(path, "ico");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

// Exit code 2 means a wrong number of arguments, 1 a file that could not be opened or written.
int main(int argc, char** argv)
{
    // Must exist before label uses fonts. It also takes Qt's own options, such as -platform, out
    // of argc and argv, so the test below counts only what is left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    QFile index(folder.filePath(QStringLiteral("icons.qrc")));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(index.fileName()));
        return 1;
    }
    // Declared after the file, so it is destroyed first and flushes its text while the file is
    // still open.
    QTextStream qrc(&index);
    // With this prefix the first icon is reached as ":/images/save.ico". The listed paths are
    // relative to the index, which is why it lies in the same folder.
    qrc << "<RCC>\n  <qresource prefix=\"/images\">\n";
    for (Icon const& icon : icons()) {
        if (!writeIcon(folder, icon))
            return 1;
        qrc << "    <file>" << icon.path << "</file>\n";
    }
    qrc << "  </qresource>\n</RCC>\n";
    return 0;
}
