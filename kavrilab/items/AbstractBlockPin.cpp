/*
 * Works out where a block's pin lies, draws it, and builds its key, hash byte and menu entries.
 * The constructor ties four cells together by formulas: the name gives the text, the text its
 * width, and the width, the block's size and the local position give the covered rectangle.
 * Painting clips to that rectangle and then draws around the tip, so whatever it draws has to fit
 * the formula. Wire and inversion are kept in cells too and decide the fill colour, the circle and
 * which creation entries a menu gets.
 */
#include "AbstractBlockPin.h"

#include "AbstractBlock.h"
#include "GraphicsItem.h"
#include "HorWire.h"
#include "LevelOfDetail.h"
#include "LittleEndian.h"
#include "StrokedShape.h"
#include "TriangleShape.h"

#include "commands/CommandSwapC.h"
#include "editor/GraphicsScene.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <map>

namespace {

// The triangle of a pin, kept for each side's place of it: every pin of that side draws one shape.
StrokedShape const& pinTriangle(int offsetX)
{
    // The key is the triangle's offset, which paint passes as -32 or 32, so two shapes serve all
    // pins. A std::map does not move its elements when it grows, so the returned reference stays
    // valid. The drawing colour is read only when an entry is made.
    static std::map<int, StrokedShape> triangles;
    auto found = triangles.find(offsetX);
    if (found == triangles.end()) {
        QPen const outlinePen(QBrush(GraphicsItem::drawingColor()), 2.0, Qt::SolidLine, Qt::SquareCap,
                              Qt::BevelJoin);
        QPainterPath const path = TriangleShape(7.0, 2.0, 2.5).path().translated(offsetX, 0);
        found = triangles.emplace(offsetX, StrokedShape(path, outlinePen)).first;
    }
    return found->second;
}

} // namespace

// The formulas capture `this` and call virtual methods such as block() and name(), which are pure
// here. Nothing may evaluate them before the derived constructor has run.
AbstractBlockPin::AbstractBlockPin()
{
    // The rectangle runs from the tip inwards, past the text that starts 46 units from the tip. An
    // output with a text width of 30 gets -76 to 0. The limit `far` is the distance from the tip
    // to the opposite edge of the block, so a long name cannot carry the rectangle out of the
    // block on the other side.
    pinRectCell.setFormula([this] {
        int const h = textHalfHeight();
        int const far = block()->width() + gridStep();
        QRectF r;
        if (isSource()) {
            int const x0 = std::max(-46 - textWidthCell.get(), -far);
            r = QRectF(x0, -h, -x0, 2 * h);
        } else {
            r = QRectF(0, -h, std::min(46 + textWidthCell.get(), far), 2 * h);
        }
        // The mark of an unconnected pin can reach beyond the line and text, so it is joined in;
        // otherwise the clip in paint would cut it.
        QRectF const u = r | unconnectedMarkRect();
        QPointF const p = localPos.get();
        // Moves the rectangle from tip coordinates to block coordinates and adds a margin of 1 on
        // each side, hence the 2 in width and height.
        return QRectF(u.x() + p.x() - 1, u.y() + p.y() - 1, u.width() + 2, u.height() + 2);
    });
    localPos.setFormula([this] { return QPointF(localX(), localY()); });
    pinText.setFormula([this] { return name(); });
    textWidthCell.setFormula([this] {
        QRect const r = QFontMetrics(GraphicsItem::normalFont()).boundingRect(pinText.get());
        return r.width() + 4;
    });
}

AbstractBlockPin::~AbstractBlockPin() = default;

void AbstractBlockPin::setWire(HorWire* wire)
{
    attachedWire.set(wire);
}

HorWire* AbstractBlockPin::wire() const
{
    return attachedWire.get();
}


int AbstractBlockPin::pinX() const
{
    return block()->positionX() + localX();
}

int AbstractBlockPin::pinY() const
{
    return block()->positionY() + localY();
}

AbstractComponent* AbstractBlockPin::component() const
{
    return block();
}

bool AbstractBlockPin::isPinComponent() const
{
    return false;
}

// A pin without a wire answers false; the null test has to come first because it guards the call
// on the wire.
bool AbstractBlockPin::hasSimulatorLabel() const
{
    HorWire const* w = wire();
    return w && !w->isZeroLengthPinLink();
}

bool AbstractBlockPin::simulatorLabelOnRight() const
{
    return isSource();
}

QPointF AbstractBlockPin::pinPos() const
{
    return QPointF(pinX(), pinY());
}

// Output 2 of block 5 gives the seven bytes 05 00 01 02 00 00 00. A pin that its side does not
// list writes its index -1 as FF FF FF FF.
QByteArray AbstractBlockPin::pinKey() const
{
    QByteArray key;
    appendLittleEndian<quint16>(key, block()->idNumber().value());
    key.append(char(isSource() ? 1 : 0));
    appendLittleEndian<qint32>(key, index());
    return key;
}

QByteArray AbstractBlockPin::pinHash() const
{
    return QByteArray(1, char(isInverted() ? 1 : 0));
}

bool AbstractBlockPin::isBeingMoved() const
{
    return false;
}

void AbstractBlockPin::setInverted(bool on)
{
    inverted.set(on);
}

bool AbstractBlockPin::isInverted() const
{
    return inverted.get();
}

void AbstractBlockPin::undoableToggleInversion()
{
    // The action flips whatever state it finds instead of storing one, so it is its own inverse:
    // running it a second time restores the first state.
    component()->pushUndoCommand(
        std::make_unique<CommandSwapC>(component(), [this] { setInverted(!isInverted()); }));
}

// The closures keep the bare event pointer, so they may run only while the event is alive, that
// is, inside the handler that shows the menu.
void AbstractBlockPin::appendActionsCreateItemIn(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (wire())
        return;
    AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Добавить константу"),
                                     [this] { undoableCreateConstant(); });
    if (block()->graphicsScene()->ownerComposite())
        AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Задать внешний вход"),
                                         [this, event] { dialogCreateIntInput(event); });
    else
        AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Задать регистр"),
                                         [this, event] { dialogCreateInputAddress(event); });
}

void AbstractBlockPin::appendActionsCreateItemOut(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (wire())
        return;
    if (block()->graphicsScene()->ownerComposite())
        AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Задать внешний выход"),
                                         [this, event] { dialogCreateIntOutput(event); });
    else
        AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Задать регистр"),
                                         [this, event] { dialogCreateOutputAddress(event); });
}

void AbstractBlockPin::appendActionToggleInversion(QMenu* menu, QGraphicsSceneEvent const* event)
{
    QAction* action = AbstractComponent::addMenuAction(event, menu, GraphicsScene::tr("Инвертировать"),
                                                       [this] { undoableToggleInversion(); });
    // Without a window no entry was added, and there is nothing to give a check mark.
    if (!action)
        return;
    action->setCheckable(true);
    // setChecked emits toggled and not triggered, so showing the present state does not itself
    // invert the pin.
    action->setChecked(isInverted());
}

bool AbstractBlockPin::isSceneEditable() const
{
    return block()->isSceneEditable();
}

void AbstractBlockPin::paint(QPainter* p) const
{
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(p->worldTransform());
    bool const output = isSource();
    // The rectangle is in block coordinates, so the clip must be set before the painter moves to
    // the tip. Replacing the clip drops the one left by a pin painted earlier with the same
    // painter.
    p->setClipRect(pinRectCell.get(), Qt::ReplaceClip);
    p->translate(localPos.get());

    QPen linePen(QBrush(GraphicsItem::drawingColor()), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (lod > fullDetailLevel) {
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(linePen);
        if (output)
            p->drawLine(QPoint(-gridStep(), 0), QPoint(0, 0));
        else
            p->drawLine(QPoint(0, 0), QPoint(gridStep(), 0));
    } else {
        // A pen of width 0 is one pixel wide at any zoom, so the line does not vanish when the
        // view is zoomed out. Antialiasing is off for this line alone and is switched on again for
        // the curves below.
        linePen.setWidth(0);
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setPen(linePen);
        if (output)
            p->drawLine(QPointF(-gridStep(), -0.5), QPointF(0, -0.5));
        else
            p->drawLine(QPointF(0, -0.5), QPointF(gridStep(), -0.5));
        p->setRenderHint(QPainter::Antialiasing, true);
    }

    QPen const outlinePen(QBrush(GraphicsItem::drawingColor()), 2.0, Qt::SolidLine, Qt::SquareCap,
                          Qt::BevelJoin);
    if (isInverted()) {
        p->setPen(outlinePen);
        // The white fill hides the end of the pin line under the circle, so the circle has to come
        // after the line.
        p->setBrush(QBrush(Qt::white));
        p->drawEllipse(inversionCircleRect());
    }
    // The triangle disappears before the text when zooming out: at a level of 0.35 the name is
    // still drawn and the triangle is not.
    if (lod > 0.405)
        pinTriangle(triangleOffsetX()).draw(p, QBrush(triangleFillColor()));
    if (lod > 0.305) {
        QPen textPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p->setPen(textPen);
        shownText.draw(p, textRect(), (output ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, pinText.get(),
                       GraphicsItem::normalFont());
        if (isBeingMoved()) {
            p->setRenderHint(QPainter::Antialiasing, false);
            textPen.setStyle(Qt::DashLine);
            p->setPen(textPen);
            // The circle of an inverted pin may have left its white brush set, which would fill
            // the frame over the text just drawn.
            p->setBrush(Qt::NoBrush);
            p->drawRect(movingFrameRect());
        }
    }
    paintUnconnectedMark(p);
}

bool AbstractBlockPin::matchesText(QString const& needle, Qt::CaseSensitivity cs) const
{
    return pinText.get().indexOf(needle, 0, cs) != -1;
}

QRectF AbstractBlockPin::pinRect() const
{
    return pinRectCell.get();
}

QRectF AbstractBlockPin::markRectInBlock() const
{
    return unconnectedMarkRect().translated(localX(), localY());
}

// The tip stands one grid step outside the block: left of the left edge for an input, right of the
// right edge for an output.
int AbstractBlockPin::localX() const
{
    return isSource() ? block()->width() + gridStep() : -gridStep();
}

// Pins follow each other at one pitch from the first. An unlisted pin, with index -1, comes out
// one pitch above the first.
int AbstractBlockPin::localY() const
{
    return block()->firstPinOffsetY() + AbstractBlock::pinPitch() * index();
}

int AbstractBlockPin::triangleOffsetX() const
{
    return isSource() ? -32 : 32;
}

int AbstractBlockPin::textOffsetX() const
{
    return isSource() ? -46 : 46;
}

QRect AbstractBlockPin::inversionCircleRect() const
{
    // A QRect built from two points includes both, so each circle is 12 wide and 12 high. The
    // unlike numbers make the sides mirror images: the centres lie at -(gridStep + 2) and gridStep
    // + 2.
    if (isSource())
        return QRect(QPoint(-gridStep() - 8, -6), QPoint(3 - gridStep(), 5));
    return QRect(QPoint(gridStep() - 4, -6), QPoint(gridStep() + 7, 5));
}

QColor AbstractBlockPin::triangleFillColor() const
{
    return wire() ? QColor(102, 196, 169) : QColor(Qt::transparent);
}

// With a text width of 30 an output's text lies from -76 to -46 and an input's from 46 to 76. The
// width is not limited here; paint's clip cuts a name that is too long.
QRectF AbstractBlockPin::textRect() const
{
    int const h = textHalfHeight();
    int const w = textWidthCell.get();
    if (isSource())
        return QRectF(-46 - w, -h, w, 2 * h);
    return QRectF(46, -h, w, 2 * h);
}

// Only the edge nearer the tip moves, so the frame grows: an output's text from -76 to -46 gets a
// frame from -76 to -23.
QRectF AbstractBlockPin::movingFrameRect() const
{
    QRectF r = textRect();
    if (isSource())
        r.setRight(-23);
    else
        r.setLeft(23);
    return r;
}

int AbstractBlockPin::textWidth() const
{
    return textWidthCell.get();
}

// Halving rounds up, so the band of twice this value is never lower than the font: a height of 15
// gives 8 and a band of 16.
int AbstractBlockPin::textHalfHeight()
{
    // The font never changes, so the value is measured once.
    static int const half = (QFontMetrics(GraphicsItem::normalFont()).height() + 1) / 2;
    return half;
}
