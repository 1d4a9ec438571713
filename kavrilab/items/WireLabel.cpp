/*
 * Implements the anchor, text, text box, painting and mouse handling of a wire label. Position and
 * text live in cells, and the box is a formula over the text that also serves as bounding
 * rectangle, paint area and source of the text width. Colour, selection and renaming go through
 * the label's wire. Menu, press and double-click handling depend on the diagram being idle.
 */
#include "WireLabel.h"

#include "AbstractWire.h"
#include "GraphicsWireShared.h"
#include "LevelOfDetail.h"
#include "LittleEndian.h"

#include "commands/CommandDeleteWireLabel.h"
#include "commands/MoveState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

constexpr int boxAlpha = 63;
// The text box is the text's rectangle grown by this in width and height.
constexpr int textMargin = 4;

} // namespace

WireLabel::WireLabel(GraphicsScene* scene)
    : x(0)
    , y(0)
{
    setGraphicsScene(scene);
    rect.setFormula([this] { return contentRect(); });
}

WireLabel::~WireLabel() = default;

void WireLabel::setPosition(int newX, int newY)
{
    // The position is held twice: setPos moves the graphics item, while the cells serve positionX,
    // positionY and the hash. Both must change together.
    setPos(newX, newY);
    x.set(newX);
    y.set(newY);
}

void WireLabel::setSelectionState(bool on)
{
    // The label's own state is set first, so a label without a wire can be selected too.
    AbstractComponent::setSelectionState(on);
    if (AbstractWire* w = wire())
        w->setSelectionState(on);
}

int WireLabel::positionX() const
{
    return x.get();
}

int WireLabel::positionY() const
{
    return y.get();
}

bool WireLabel::matchesText(QString const& what, Qt::CaseSensitivity cs) const
{
    // An empty search text is found at index 0 and so matches.
    return text().indexOf(what, 0, cs) >= 0;
}

QByteArray WireLabel::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    // Fixed 32-bit little-endian numbers and UTF-8 text keep the hash independent of the machine's
    // byte order.
    addLittleEndian<qint32>(md5, positionX());
    addLittleEndian<qint32>(md5, positionY());
    md5.addData(text().toUtf8());
    return md5.result();
}

void WireLabel::startMove(QPoint const& scenePos)
{
    if (graphicsScene()->selectionForMove()) {
        AbstractComponent::startMove(scenePos);
        return;
    }
    diagram()->moveCommandHolder()->start(scenePos.x(), scenePos.y(), this);
}

void WireLabel::setText(QString const& text)
{
    labelText.set(text);
}

QString WireLabel::text() const
{
    return labelText.get();
}

int WireLabel::textWidth() const
{
    // The box starts at 0 and has whole-number sizes, so aligning adds nothing: text 30 pixels
    // wide gives 34.
    return rect.get().toAlignedRect().width();
}

QColor WireLabel::textColor() const
{
    if (GraphicsWireShared* w = sharedWire())
        return w->lineColor();
    return drawingColor();
}

void WireLabel::appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    if (!isSceneEditable())
        return;
    addMenuAction(event, menu, GraphicsScene::tr("Убрать название"),
                  [this] { pushUndoCommand(std::make_unique<CommandDeleteWireLabel>(this)); });
    // The rename actions keep the raw event pointer, so they may run only while that event is
    // still being handled.
    addMenuAction(event, menu, GraphicsScene::tr("Переименовать"),
                  [this, event] { sharedWire()->dialogRenameSubnet(event); });
    if (wire()->hasOtherNetParts()) {
        addMenuAction(event, menu, GraphicsScene::tr("Переименовать всю сеть"),
                      [this, event] { sharedWire()->dialogRenameNet(event); });
    }
}

QRectF WireLabel::calcBoundingRect() const
{
    return rect.get();
}

void WireLabel::paintContent(QPainter* painter)
{
    QRectF const box = rect.get();
    // Once zoomed out to the threshold or below, a box at about a quarter of full opacity replaces
    // the text.
    if (QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) > textDetailLevel) {
        painter->setFont(normalFont());
        painter->setPen(textColor());
        painter->drawText(box, Qt::AlignCenter, text());
        return;
    }
    QColor color = textColor();
    color.setAlpha(boxAlpha);
    painter->fillRect(box, color);
}

void WireLabel::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    showMenuWhileIdle(event, [this, event](QMenu* menu) {
        appendEditingActions(menu, event);
        appendEditActions(menu, event);
    });
}

void WireLabel::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    handlePressWhileIdle(event);
}

void WireLabel::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isDiagramIdle()) {
        QGraphicsItem::mouseDoubleClickEvent(event);
        return;
    }
    if (!isSceneEditable())
        return;
    // Qt does not support exceptions leaving an event handler, so a failure in the dialog is
    // handled here.
    try {
        sharedWire()->dialogRenameSubnet(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}

void WireLabel::copyStateTo(WireLabel* copy) const
{
    copy->setPosition(positionX(), positionY());
    copy->setText(text());
}

QRectF WireLabel::contentRect() const
{
    QRect const textRect = QFontMetrics(normalFont()).boundingRect(text());
    int const w = textRect.width() + textMargin;
    int const h = textRect.height() + textMargin;
    // The box lies above the anchor, from -h to 0: a text rectangle of 30 by 12 gives a box 34
    // wide and 16 high.
    return QRectF(0, -h, w, h);
}
