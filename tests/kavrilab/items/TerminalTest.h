#pragma once

#include "EditorTest.h"

#include "device/Database.h"

#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class AbstractPin;
class HorWire;
class QGraphicsItem;
class QImage;

// Terminals of a diagram of device type 1 whose target database is a small one made here:
//   registers  10 "ВХ1"/"DI1" "Дискретный вход 1", address 100, BIT;
//              11 "КОНСТ"/"PR" "Постоянный регистр", address 200, PERM;
//              12 without Russian name (absent from the Russian table);
//   constants  20 "ПИ"/"PI" "Число пи", value 7;  21 "Е"/"E" "Число е", value 3.
// The user-interface language is Russian unless a test switches it.
class TerminalTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new scene item of kind T at (x, y), entered into the scene, which owns it.
    template <class T>
    T* add(int x, int y, GraphicsScene* in = nullptr)
    {
        return addFake<T>(in ? in : scene(), x, y);
    }
    // A wire in the scene on the pin's line, with the pin attached on both sides.
    HorWire* attachWire(AbstractPin* pin);
    void setLanguage(QString const& code);

    static QStringList entries(QMenu const& menu);

    QTemporaryDir dir;
    std::unique_ptr<Database> database;

private:
    QString savedLocale;
};

// The measures of a terminal text in the items' font (Arial 16 px), taken from the font metrics as
// the terminals take them: text width and height, end width (5/18 of the height) and box top.
struct TextMeasures {
    int tw;
    int th;
    int p;
    int b;
};
TextMeasures measure(QString const& text, bool italic = false);

// Renders the item alone at a scale into a white image; the connection point maps to `origin`.
QImage renderItem(QGraphicsItem* item, double scale, QPoint const& origin, QSize const& size);
// Pixels of the image that are dark (black or the item colour), inside the item rectangle.
int darkPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea);
// A point of the body rectangle near its top right corner: 1.5 units in, and at least 1.2 pixels
// in at small scales, so that its pixel lies inside the rectangle.
QPointF insideTopRight(QRectF const& body, double scale);
// The pixel that holds the item point.
QColor pixelAt(QImage const& image, double scale, QPoint const& origin, QPointF const& itemPoint);
// Pixels clearly lighter than a constant's fill, inside the item rectangle.
int lightPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea);
// Pixels of that colour inside the item rectangle.
int pixelsOfColor(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea,
                  QColor const& color);
