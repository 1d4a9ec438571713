#include "TerminalTest.h"

#include "SqliteFixture.h"

#include "items/AbstractComponent.h"
#include "items/AbstractDbItem.h"
#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "settings/Settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

QStringList const databaseStatements = {
    "CREATE TABLE targets (id, Name_ru, Name_en, KVX_version, RecNum, Img)",
    "INSERT INTO targets VALUES (1, 'Контроллер', 'Controller', 1, 1, NULL)",
    "CREATE TABLE target1 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, "
    "ShortName_en, Value, RO, BIT, PERM, RecNum)",
    "INSERT INTO target1 VALUES (1, 0, 1, 1, 'Входы', 'Inputs', '', '', 0, 0, 0, 0, 1)",
    "INSERT INTO target1 VALUES (10, 1, 0, 1, 'Дискретный вход 1', 'Digital input 1', 'ВХ1', 'DI1', 100, "
    "1, 1, 0, 2)",
    "INSERT INTO target1 VALUES (11, 1, 0, 1, 'Постоянный регистр', 'Fixed register', 'КОНСТ', 'PR', 200, "
    "1, 0, 1, 3)",
    "INSERT INTO target1 VALUES (12, 1, 0, 1, '', 'English only', '', 'EO', 300, 0, 0, 0, 4)",
    "INSERT INTO target1 VALUES (2, 0, 1, 0, 'Числа', 'Numbers', '', '', 0, 0, 0, 0, 5)",
    "INSERT INTO target1 VALUES (20, 2, 0, 0, 'Число пи', 'Pi number', 'ПИ', 'PI', 7, 0, 0, 0, 6)",
    "INSERT INTO target1 VALUES (21, 2, 0, 0, 'Число е', 'E number', 'Е', 'E', 3, 0, 0, 0, 7)",
};

QRect pixelRect(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    return QRectF(origin.x() + itemArea.left() * scale, origin.y() + itemArea.top() * scale,
                  itemArea.width() * scale, itemArea.height() * scale)
        .toAlignedRect()
        .intersected(image.rect());
}

} // namespace

void TerminalTest::SetUp()
{
    EditorTest::SetUp();
    QString const path = dir.filePath("main.sqlite");
    runSqlite(path, databaseStatements);
    database = std::make_unique<Database>(path, uniqueConnectionName());
    AbstractDbItem::setTargetDatabase(database.get());
    savedLocale = Settings::instance()->Application.Locale.get();
    setLanguage("ru");
}

void TerminalTest::TearDown()
{
    EditorTest::TearDown();
    AbstractDbItem::setTargetDatabase(nullptr);
    Settings::instance()->Application.Locale.set(savedLocale);
    database.reset();
}

HorWire* TerminalTest::attachWire(AbstractPin* pin)
{
    HorWire* wire = addHorWire(pin->component()->graphicsScene(), pin->pinY());
    pin->connect(wire);
    return wire;
}

void TerminalTest::setLanguage(QString const& code)
{
    Settings::instance()->Application.Locale.set(code);
}

QStringList TerminalTest::entries(QMenu const& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

TextMeasures measure(QString const& text, bool italic)
{
    QFont font("Arial");
    font.setPixelSize(16);
    font.setItalic(italic);
    QFontMetrics const metrics(font);
    int const th = metrics.height();
    return {metrics.horizontalAdvance(text), th, 5 * th / 18, -(th / 2)};
}

QImage renderItem(QGraphicsItem* item, double scale, QPoint const& origin, QSize const& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The shift goes into the window, so that the world transform is the plain scale and the
    // item measures exactly that level of detail.
    p.setWindow(-origin.x(), -origin.y(), size.width(), size.height());
    p.setWorldTransform(QTransform::fromScale(scale, scale));
    QStyleOptionGraphicsItem option;
    item->paint(&p, &option, nullptr);
    return image;
}

int darkPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    QRect const px = pixelRect(image, scale, origin, itemArea);
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 250)
                ++count;
        }
    }
    return count;
}

int lightPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    QRect const px = pixelRect(image, scale, origin, itemArea);
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > 450)
                ++count;
        }
    }
    return count;
}

int pixelsOfColor(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea,
                  QColor const& color)
{
    QRect const px = pixelRect(image, scale, origin, itemArea);
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            if (image.pixelColor(x, y) == color)
                ++count;
        }
    }
    return count;
}

QColor pixelAt(QImage const& image, double scale, QPoint const& origin, QPointF const& itemPoint)
{
    QPointF const p = QPointF(origin) + itemPoint * scale;
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPointF insideTopRight(QRectF const& body, double scale)
{
    double const in = std::max(1.5, 1.2 / scale);
    return QPointF(body.right() - in, body.top() + in);
}
