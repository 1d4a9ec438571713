#pragma once

#include "BlockTest.h"

#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/VerWire.h"

#include <QImage>
#include <QPainter>

#include <functional>

struct PinAt {
    int x;
    bool source;
};

// Wires with real pins: every pin belongs to an AND element placed so that the pin's tip lies at
// the wanted point; the scene owns elements and wires.
class WireTest : public BlockTest {
protected:
    // An element output, a source.
    AbstractPin* sourceAt(int x, int y)
    {
        return addElement(x - 273, y - 39, BlockIdNumber(nextId++))->outputs().typedPins()[0];
    }
    // An element input, a sink.
    AbstractPin* sinkAt(int x, int y)
    {
        return addElement(x + 13, y - 39, BlockIdNumber(nextId++))->inputs().typedPins()[0];
    }
    AbstractPin* pinAt(int x, int y, bool source) { return source ? sourceAt(x, y) : sinkAt(x, y); }

    // A wire at y with the pins connected in the given order.
    HorWire* wireWithPins(int y, QVector<PinAt> const& pins)
    {
        HorWire* h = addHorWire(scene(), y);
        for (PinAt const& p : pins)
            pinAt(p.x, y, p.source)->connect(h);
        return h;
    }

    // Paints the item alone into a transparent image of the given size, under the transform.
    static QImage render(QGraphicsItem* item, QSize size, QTransform const& transform)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setTransform(transform);
        item->paint(&painter, nullptr, nullptr);
        return image;
    }

    static bool anyPixel(QImage const& image, std::function<bool(QColor const&)> const& pred)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (pred(image.pixelColor(x, y)))
                    return true;
            }
        }
        return false;
    }
    static bool isPainted(QImage const& image)
    {
        return anyPixel(image, [](QColor const& c) { return c.alpha() > 0; });
    }
    // A pixel that is neither empty nor fully covered: the mark of antialiased drawing.
    static bool hasPartialPixel(QImage const& image)
    {
        return anyPixel(image, [](QColor const& c) { return c.alpha() > 0 && c.alpha() < 255; });
    }

    static QColor const wireGreen;
    static QColor const selectedBlue;

    quint16 nextId = 1;
};

inline QColor const WireTest::wireGreen(15, 97, 58);
inline QColor const WireTest::selectedBlue(64, 64, 255);
