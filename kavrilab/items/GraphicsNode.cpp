/*
 * Draws the junction of two wires and lets the user start or finish a wire there. The junction
 * point and the arrowhead are formula cells over the two wires, so a moved or changed wire
 * refreshes the drawing without a call from outside. Painting chooses between arrowhead, corner
 * and dot by asking which wires dangle and which end here. Mouse events depend on the diagram's
 * state: an idle diagram gets a selection and perhaps a new wiring, while an active wiring, held
 * by the diagram's shared WiringState, is connected and finished.
 */
#include "GraphicsNode.h"

#include "HorWire.h"
#include "LevelOfDetail.h"
#include "LineWidths.h"
#include "MousePress.h"
#include "TriangleShape.h"
#include "VerWire.h"

#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

#include <QBrush>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTransform>
#include <QVector>

namespace {

QPainterPath const& rightArrow()
{
    static QPainterPath const path = TriangleShape(4, normalLineWidth(), 1.5).path();
    return path;
}

QPainterPath const& leftArrow()
{
    static QPainterPath const path = QTransform(-1, 0, 0, 1, 0, 0).map(rightArrow());
    return path;
}

QPainterPath const& upArrow()
{
    // The matrix maps (x, y) to (y, -x), so a point at (4, 0) lands on (0, -4), which is up
    // because y grows downwards. The down arrow merely swaps the axes: (4, 0) becomes (0, 4).
    static QPainterPath const path = QTransform(0, -1, 1, 0, 0, 0).map(rightArrow());
    return path;
}

QPainterPath const& downArrow()
{
    static QPainterPath const path = QTransform(0, 1, 1, 0, 0, 0).map(rightArrow());
    return path;
}

QRect const simplifiedMark(-4, -4, 8, 8);

} // namespace

GraphicsNode::GraphicsNode(HorWire* h, VerWire* v)
    : joinedHorWire(h)
    , joinedVerWire(v)
{
    // A vertical wire's coordinate is its x and a horizontal wire's is its y: wires at 120 and 80
    // meet at (120, 80).
    position.setFormula([this] { return QPointF(joinedVerWire->coordinate(), joinedHorWire->coordinate()); });
    arrow.setFormula([this] { return computeArrowPath(); });
}

GraphicsNode::~GraphicsNode() = default;

int GraphicsNode::type() const
{
    return Type;
}

HorWire* GraphicsNode::horWire() const
{
    return joinedHorWire;
}

VerWire* GraphicsNode::verWire() const
{
    return joinedVerWire;
}

QPointF GraphicsNode::junctionPoint() const
{
    return position.get();
}

bool GraphicsNode::isAtHorizontalEnd() const
{
    return joinedHorWire->isLeftEndWire(joinedVerWire) || joinedHorWire->isRightEndWire(joinedVerWire);
}

bool GraphicsNode::isAtVerticalEnd() const
{
    return joinedVerWire->isTopWire(joinedHorWire) || joinedVerWire->isBottomWire(joinedHorWire);
}

// Exactly one of the two wires must dangle, and it must hang from an end of the other one. A stub
// in the middle of a wire fails here, and also fails the corner and dot tests, which want two
// wires that do not dangle, so nothing is drawn for it.
bool GraphicsNode::isArrowJunction() const
{
    bool const horizontalStub = joinedHorWire->isDangling();
    bool const verticalStub = joinedVerWire->isDangling();
    if (horizontalStub == verticalStub)
        return false;
    return verticalStub ? isAtHorizontalEnd() : isAtVerticalEnd();
}

bool GraphicsNode::isCornerJunction() const
{
    return !joinedHorWire->isDangling() && !joinedVerWire->isDangling() && isAtHorizontalEnd() &&
           isAtVerticalEnd();
}

// Takes the joints of two non-dangling wires that isCornerJunction() refuses. At a T joint the
// vertical wire ends here but the horizontal one runs on, so one end test fails and a dot results.
bool GraphicsNode::isDotJunction() const
{
    return !joinedHorWire->isDangling() && !joinedVerWire->isDangling() &&
           !(isAtHorizontalEnd() && isAtVerticalEnd());
}

QPainterPath GraphicsNode::arrowPath() const
{
    return arrow.get();
}

// Breadth-first search over horizontal wires, with vertical wires as the links. The queue grows
// during the loop, so its size is read anew on each pass; wires may be queued several times, and
// the visited set skips the repeats and ends the search in a net with loops.
bool GraphicsNode::netHasSource() const
{
    QVector<HorWire*> queue{joinedHorWire};
    QSet<HorWire*> visited;
    for (int i = 0; i < queue.size(); ++i) {
        HorWire* h = queue[i];
        if (visited.contains(h))
            continue;
        if (h->hasSource())
            return true;
        visited.insert(h);
        for (VerWire* v : h->verWires())
            queue += v->horWires();
    }
    return false;
}

// The arrow lies along the wire that goes on, not along the stub. With a vertical stub at the left
// end of the horizontal wire, a source in the net gives a left arrow, out beyond the end, and no
// source gives a right arrow, back along the wire.
QPainterPath GraphicsNode::computeArrowPath() const
{
    if (joinedVerWire->isDangling()) {
        if (joinedHorWire->isLeftEndWire(joinedVerWire))
            return netHasSource() ? leftArrow() : rightArrow();
        if (joinedHorWire->isRightEndWire(joinedVerWire))
            return netHasSource() ? rightArrow() : leftArrow();
        return QPainterPath();
    }
    if (joinedHorWire->isDangling()) {
        if (joinedVerWire->isTopWire(joinedHorWire))
            return netHasSource() ? upArrow() : downArrow();
        if (joinedVerWire->isBottomWire(joinedHorWire))
            return netHasSource() ? downArrow() : upArrow();
    }
    return QPainterPath();
}

double GraphicsNode::horizontalInset(HorWire* h, VerWire* v)
{
    if (h->isLeftEndWire(v))
        return h->startInset();
    if (h->isRightEndWire(v))
        return h->endInset();
    return 0.0;
}

// The sign points from the junction into each wire. If the horizontal wire has its right end here
// with an inset of 6, and the vertical wire has its top here with the same inset, the reach is
// (-6, 6).
QPointF GraphicsNode::cornerReach() const
{
    double const x = horizontalInset(joinedHorWire, joinedVerWire);
    double const y = joinedVerWire->cornerInset();
    return QPointF(joinedHorWire->isLeftEndWire(joinedVerWire) ? x : -x,
                   joinedVerWire->isTopWire(joinedHorWire) ? y : -y);
}

// The unit arc runs from (1, 0) to (0, 1) around (1, 1), and scaling by the signed reach also
// mirrors it into the right quadrant. A reach of (-6, 6) gives an arc from (-6, 0) to (0, 6),
// which touches both shortened wires.
QPainterPath GraphicsNode::cornerArcPath() const
{
    QPointF const reach = cornerReach();
    QPainterPath unit(QPointF(1, 0));
    unit.arcTo(QRectF(0, 0, 2, 2), 90, 90);
    return QTransform(reach.x(), 0, 0, reach.y(), 0, 0).map(unit);
}

QPainterPath GraphicsNode::cornerLinePath() const
{
    QPointF const reach = cornerReach();
    // The half-unit shift equals the one the wires give their own lines at this level of detail,
    // so the corner meets them without a step.
    QPainterPath path(QPointF(reach.x(), -0.5));
    path.lineTo(-0.5, -0.5);
    path.lineTo(-0.5, reach.y());
    return path;
}

WiringState* GraphicsNode::wiringState() const
{
    return joinedHorWire->graphicsScene()->diagram()->wiringCommandHolder();
}

bool GraphicsNode::isDiagramIdle() const
{
    return joinedHorWire->graphicsScene()->diagram()->isIdle();
}

QRectF GraphicsNode::calcBoundingRect() const
{
    // Anything painted must stay within 8 units of the junction, pen width included, or Qt may
    // leave traces of it behind.
    QPointF const p = position.get();
    return QRectF(p.x() - 8, p.y() - 8, 16, 16);
}

void GraphicsNode::paintContent(QPainter* painter)
{
    painter->translate(position.get());
    // The junction at the end of the segment being drawn stays clear while it follows the mouse.
    if (wiringState()->isWiringJunction(joinedHorWire, joinedVerWire))
        return;
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    QColor const colour = joinedHorWire->lineColor();
    QPen const wirePen(QBrush(colour, Qt::SolidPattern), joinedHorWire->lineWidth(), Qt::SolidLine,
                       Qt::FlatCap, Qt::BevelJoin);
    if (isArrowJunction()) {
        if (lod > fullDetailLevel) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(wirePen);
            painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
            painter->drawPath(arrow.get());
        } else if (lod > markDetailLevel) {
            painter->fillRect(simplifiedMark, colour);
        }
    } else if (isCornerJunction()) {
        if (lod > fullDetailLevel) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(wirePen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(cornerArcPath());
        } else {
            // Unlike the dot and the arrowhead, a corner is drawn at low detail too: the wires
            // stop short by their insets, and without it a gap would show. Width 0 makes the pen
            // one pixel wide at any scale.
            QPen cosmetic = wirePen;
            cosmetic.setWidth(0);
            painter->setPen(cosmetic);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(cornerLinePath());
        }
    } else if (isDotJunction()) {
        if (lod > fullDetailLevel) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(colour, Qt::SolidPattern));
            painter->drawEllipse(QRect(-5, -5, 10, 10));
        } else if (lod > markDetailLevel) {
            painter->fillRect(simplifiedMark, colour);
        }
    }
}

// Asks canConnect() before changing anything, so a refused junction leaves the wiring as it was.
// After an exception the user has been told, yet the result is false and the caller hands the
// event to Qt's default handling.
bool GraphicsNode::finishWiringHere(QGraphicsSceneMouseEvent* event)
{
    if (!isPlainLeftPress(event))
        return false;
    try {
        WiringState* state = wiringState();
        if (!state->canConnect(joinedHorWire, joinedVerWire))
            return false;
        state->connect(joinedHorWire, joinedVerWire);
        state->finish();
        return true;
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
        return false;
    }
}

void GraphicsNode::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isDiagramIdle()) {
        if (wiringState()->isActive() && finishWiringHere(event))
            return;
        QGraphicsItem::mousePressEvent(event);
        return;
    }
    try {
        // The junction selects its horizontal wire, never itself.
        joinedHorWire->selectOnPress(event->modifiers() == Qt::ControlModifier);
        // Checked after the selection, so that a right press, or a press in a scene that cannot be
        // edited, still selects the wire.
        if (!isPlainLeftPress(event) || !joinedHorWire->graphicsScene()->isEditable())
            return;
        WiringState* state = wiringState();
        state->start(joinedHorWire, joinedVerWire);
        QPointF const p = event->scenePos();
        state->moveTo(qRound(p.x()), qRound(p.y()));
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

// Qt reports the second of two quick presses as a double click instead of a press; without this
// handler a fast click could not finish a wiring.
void GraphicsNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (wiringState()->isActive() && finishWiringHere(event))
        return;
    QGraphicsItem::mouseDoubleClickEvent(event);
}

void GraphicsNode::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!isDiagramIdle()) {
        QGraphicsItem::contextMenuEvent(event);
        return;
    }
    // The press before the menu has already made the selection the entries apply to.
    QMenu menu;
    joinedHorWire->graphicsScene()->appendClipboardActions(&menu, event);
    if (!menu.isEmpty())
        menu.exec(event->screenPos());
}
