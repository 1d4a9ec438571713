#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QVector>

#include <optional>
#include <utility>

class QPainter;

// The points of the background grid, put exactly where QPainter::drawPoints puts them with a
// cosmetic pen, but drawn a device row at a time from an image of that row: one image blit per row
// in place of a pen stroke per point. The rows are kept while the zoom, the scroll position and the
// exposed area stay the same. Painters that this cannot match pixel for pixel (transforms beyond
// scaling, high-density devices, other engines, opacity or composition modes) get drawPoints.
class BackgroundGrid {
public:
    struct Layer {
        int step;
        QColor color;

        bool operator==(Layer const& other) const { return step == other.step && color == other.color; }
    };

    // Draws the points of every layer's step over the exposed scene rectangle, layer after layer, so
    // that where two layers meet the later one shows.
    void draw(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers);

private:
    struct Key {
        QTransform transform;
        QRect exposed;
        QSize device;
        QVector<Layer> layers;

        bool operator==(Key const& other) const
        {
            return transform == other.transform && exposed == other.exposed && device == other.device
                   && layers == other.layers;
        }
    };

    bool canBlitRows(QPainter* painter, QVector<Layer> const& layers) const;
    void buildRows(Key const& key);
    static void drawPoints(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers);

    // What the kept rows were built for; none before the first paint.
    std::optional<Key> shownKey;
    int rowLeft = 0;
    // One image per set of layers a device row holds, and each row with the image it shows.
    QVector<QImage> rowImages;
    QVector<std::pair<int, int>> rows;
};
