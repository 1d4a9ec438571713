/*
 * Draws grids of points in one of two ways that must give the same pixels. The fast way works out
 * which device columns and rows each layer's points fall on, then paints every occupied row as one
 * image; the slow way hands all points to the painter in scene coordinates. A check of the painter
 * and the layers picks the way on each draw, and the fast way relies on every condition tested
 * there.
 */
#include "BackgroundGrid.h"

#include "items/GridHelpers.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QTransform>

#include <algorithm>
#include <map>

namespace {

// Counts the positions from, from + step and so on that do not pass to, rounding the division up.
// From 0 to 20 by 10 gives (21 + 9) / 10 = 3, for 0, 10 and 20.
int countSteps(int from, int to, int step)
{
    return (to + 1 - from + step - 1) / step;
}

// The device columns (or rows) of the grid lines over [from, to], rounded as the raster engine
// rounds a point it draws with a cosmetic pen; under a scaling transform a column depends on x
// alone and a row on y alone.
QVector<int> deviceLines(int from, int to, int step, QTransform const& transform, bool rowsWanted)
{
    QVector<int> lines;
    for (int v = floorToStep(from, step); v <= to; v += step) {
        QPointF const p = rowsWanted ? QPointF(0, v) * transform : QPointF(v, 0) * transform;
        lines.append(qRound(rowsWanted ? p.y() : p.x()));
    }
    return lines;
}

} // namespace

QPen BackgroundGrid::pen(QColor const& color)
{
    return QPen(QBrush(color), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void BackgroundGrid::draw(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers)
{
    if (canBlitRows(painter, layers))
        blitRows(painter, exposed, layers);
    else
        drawPoints(painter, exposed, layers);
}

bool BackgroundGrid::canBlitRows(QPainter* painter, QVector<Layer> const& layers)
{
    QPaintDevice const* device = painter->device();
    QPaintEngine const* engine = painter->paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster || device->devicePixelRatioF() != 1.0)
        return false;
    // A window or viewport of the painter would move the rows drawn in device pixels.
    QTransform const transform = painter->deviceTransform();
    // Rows and columns can be worked out separately only without rotation or shear, and blitRows
    // later resets the world transform, so nothing else may stand between it and the device.
    if (transform.type() > QTransform::TxScale || transform != painter->worldTransform()
        || painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    for (Layer const& layer : layers) {
        // Opaque colours let blitRows store a pixel as it is in a premultiplied image and let a
        // later layer simply overwrite an earlier one.
        if (layer.color.alpha() != 255 || layer.step <= 0)
            return false;
    }
    return true;
}

void BackgroundGrid::blitRows(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers)
{
    QTransform const transform = painter->deviceTransform();
    int const width = painter->device()->width();
    int const height = painter->device()->height();
    // For each layer its device columns inside the device, and for each device row the layers it holds.
    QVector<QVector<int>> columns;
    // Bit i of a row's mask stands for layer i, so a row holding layers 0 and 2 has mask 5. The
    // layer count must therefore stay within the bits of an unsigned.
    std::map<int, unsigned> rowLayers;
    int left = width;
    int right = -1;
    for (int i = 0; i < layers.size(); ++i) {
        int const step = layers[i].step;
        QVector<int> inside;
        for (int x : deviceLines(exposed.left(), exposed.right(), step, transform, false)) {
            if (x < 0 || x >= width)
                continue;
            inside.append(x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        columns.append(inside);
        for (int y : deviceLines(exposed.top(), exposed.bottom(), step, transform, true)) {
            if (y >= 0 && y < height)
                rowLayers[y] |= 1u << i;
        }
    }
    // The bounds start crossed, at width and -1, and stay so when no column falls inside the
    // device.
    if (right < left)
        return;
    // One image per set of layers a device row holds.
    std::map<unsigned, QImage> imageOfLayers;
    painter->save();
    // From here coordinates are device pixels, as the columns and rows already went through the
    // transform.
    painter->setWorldTransform(QTransform());
    for (auto const& [y, held] : rowLayers) {
        // Rows with equal masks look the same, so their image is built once and reused.
        auto found = imageOfLayers.find(held);
        if (found == imageOfLayers.end()) {
            QImage image(right - left + 1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(0));
            for (int i = 0; i < layers.size(); ++i) {
                if (!(held & (1u << i)))
                    continue;
                QRgb const color = layers[i].color.rgba();
                for (int x : columns[i])
                    line[x - left] = color;
            }
            found = imageOfLayers.emplace(held, image).first;
        }
        painter->drawImage(QPoint(left, y), found->second);
    }
    painter->restore();
}

void BackgroundGrid::drawPoints(QPainter* painter, QRect const& exposed, QVector<Layer> const& layers)
{
    for (Layer const& layer : layers) {
        painter->setPen(pen(layer.color));
        int const x0 = floorToStep(exposed.left(), layer.step);
        int const y0 = floorToStep(exposed.top(), layer.step);
        QVector<QPoint> points;
        // Reserves columns times rows, which is exactly what the loops below append.
        points.reserve(countSteps(x0, exposed.right(), layer.step) * countSteps(y0, exposed.bottom(), layer.step));
        for (int y = y0; y <= exposed.bottom(); y += layer.step) {
            for (int x = x0; x <= exposed.right(); x += layer.step)
                points.append(QPoint(x, y));
        }
        painter->drawPoints(points.constData(), points.size());
    }
}
