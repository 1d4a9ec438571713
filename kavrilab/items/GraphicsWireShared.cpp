#include "GraphicsWireShared.h"

#include "LevelOfDetail.h"
#include "LineWidths.h"
#include "MousePress.h"

#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// Half the thickness of the hit area across the line.
constexpr double hitMargin = 6.0;

bool isNullLine(QLineF const& l)
{
    return std::abs(l.x1() - l.x2()) <= 1e-12 && std::abs(l.y1() - l.y2()) <= 1e-12;
}

} // namespace

GraphicsWireShared::GraphicsWireShared(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    lineStart.setFormula([this] {
        double const start = startCoordinate();
        return hasStartInset() ? start + startInset() : start;
    });
    lineEnd.setFormula([this] {
        double const end = endCoordinate();
        return hasEndInset() ? end - endInset() : end;
    });
    line.setFormula(
        [this] { return QLineF(orient(QPointF(lineStart.get(), 0)), orient(QPointF(lineEnd.get(), 0))); });
}

GraphicsWireShared::~GraphicsWireShared() = default;

void GraphicsWireShared::setCoordinate(int c)
{
    setPos(orient(QPointF(0, c)));
    coordinateCell.set(c);
}

int GraphicsWireShared::coordinate() const
{
    return coordinateCell.get();
}

void GraphicsWireShared::setPosition(int x, int y)
{
    setCoordinate(static_cast<int>(orient(QPointF(x, y)).y()));
}

int GraphicsWireShared::positionX() const
{
    return static_cast<int>(orient(QPointF(startCoordinate(), coordinate())).x());
}

int GraphicsWireShared::positionY() const
{
    return static_cast<int>(orient(QPointF(startCoordinate(), coordinate())).y());
}

QLineF GraphicsWireShared::drawnLine() const
{
    return line.get();
}

double GraphicsWireShared::lineWidth() const
{
    // The simulated value that widens an active wire is not published to the editor yet.
    return normalLineWidth();
}

QColor GraphicsWireShared::lineColor() const
{
    // During a simulation the selection shows no colour.
    if (isSimulating())
        return QColor(15, 97, 58);
    return itemColor();
}

WiringState* GraphicsWireShared::wiringState() const
{
    return diagram()->wiringCommandHolder();
}

bool GraphicsWireShared::canContinueWiring() const
{
    return wiringState()->canConnect(const_cast<GraphicsWireShared*>(this));
}

bool GraphicsWireShared::handleWiringPress(QGraphicsSceneMouseEvent* event)
{
    if (!isPlainLeftPress(event))
        return false;
    try {
        if (!canContinueWiring())
            return false;
        continueWiring();
        wiringState()->finish();
        return true;
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
        return false;
    }
}

QRectF GraphicsWireShared::calcBoundingRect() const
{
    QLineF const l = line.get();
    if (isNullLine(l))
        return QRectF(l.p1(), l.p2());
    QPointF const m = orient(QPointF(0, hitMargin));
    return QRectF(l.p1() - m, l.p2() + m);
}

void GraphicsWireShared::paintContent(QPainter* painter)
{
    QLineF l = line.get();
    if (isNullLine(l))
        return;
    double width = 0;
    if (QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) > fullDetailLevel) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        width = lineWidth();
    } else {
        // A cosmetic pen on the pixel row the antialiased line would cover most.
        l.translate(orient(QPointF(0, -0.5)));
    }
    painter->setPen(
        QPen(QBrush(lineColor(), Qt::SolidPattern), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->drawLine(l);
}

void GraphicsWireShared::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (isDiagramIdle()) {
            handleMousePress(event);
            return;
        }
        if (wiringState()->isActive() && handleWiringPress(event))
            return;
        QGraphicsItem::mousePressEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void GraphicsWireShared::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Naming the net on a double click and the simulation's double click arrive with the wire
    // menus; until then such a double click counts as a press.
    try {
        if (!isSimulating() && !isDiagramIdle() && wiringState()->isActive() && handleWiringPress(event))
            return;
        QGraphicsItem::mouseDoubleClickEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
