/*
 * Keeps a block's width, number and position in value cells and derives its geometry from them
 * through formula cells, which the drawing, the hit testing and the order label read. Subclasses
 * supply the pins, the header sizes and the texts, so the formulas call into them. Changes a user
 * makes in the dialogs go through undo commands, while the plain setters write the cells directly.
 * Breakpoints and the state of the simulation are asked of the simulation manager whenever a
 * colour is chosen.
 */
#include "AbstractBlock.h"

#include "AbstractBlockPin.h"
#include "AbstractPinSide.h"
#include "HorWire.h"
#include "LevelOfDetail.h"

#include "commands/CommandBlockWidth.h"
#include "commands/CommandChangeBlockIdNumber.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"
#include "simulator/SimManager.h"
#include "editor/SnapToGrid.h"

#include <QBrush>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

quint64 nextSerialNumber()
{
    // Counted up before it is returned: the first block gets 1, and 0 belongs to no block.
    static quint64 last = 0;
    return ++last;
}

QWidget* dialogParent(QGraphicsSceneEvent const* event)
{
    // Null where the window is no widget; the input dialog then opens without a parent.
    return dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event));
}

} // namespace

// The label is a child item, so the graphics framework deletes it with the block. The formulas
// installed here call pure virtual methods: none may be evaluated until the subclass is
// constructed.
AbstractBlock::AbstractBlock()
    : serial(nextSerialNumber())
    , simOrderLabel(new QGraphicsSimpleTextItem(this))
{
    registerLabelActions();
    installGeometry();
}

AbstractBlock::~AbstractBlock() = default;

QFont AbstractBlock::labelFont()
{
    return GraphicsItem::smallFont();
}

QFont AbstractBlock::titleFont()
{
    return GraphicsItem::boldFont();
}

QColor AbstractBlock::frameColor()
{
    return drawingColor();
}

QColor AbstractBlock::numberCellColor()
{
    return QColor(111, 161, 138);
}

void AbstractBlock::registerLabelActions()
{
    registerAction([this] { simOrderLabel->setVisible(isSimulating()); });
    registerAction([this] { simOrderLabel->setFont(labelFont()); });
    registerAction([this] { simOrderLabel->setBrush(QBrush(frameColor(), Qt::SolidPattern)); });
    registerAction([this] { simOrderLabel->setText(simOrderText()); });
    registerAction([this] {
        QFontMetrics const metrics(labelFont());
        // Right-aligned with the block and standing on its top edge: in a block 260 wide, a text
        // of 30 pixels starts at x = 230.
        simOrderLabel->setPos(width() - metrics.horizontalAdvance(simOrderText()),
                              bodyTop() - metrics.height());
    });
}

void AbstractBlock::installGeometry()
{
    pinRows.setFormula([this] { return maxSidePinCount(); });
    // The frame, the separator and one grid step above the first pin.
    top.setFormula(
        [this] { return firstPinOffsetY() - headerHeight() - frameWidth() - separatorWidth() - gridStep(); });
    // With a header of 23 and three pin rows: 23 + 8 + 1 + 78 = 110.
    height.setFormula(
        [this] { return headerHeight() + 2 * frameWidth() + separatorWidth() + pinPitch() * pinRows.get(); });
    body.setFormula([this] { return QRectF(0, top.get(), width(), height.get()); });
    // What the two frame sides, the number cell and the separator leave: 260 - 8 - 46 - 1 = 205.
    // The title cell then ends at x = 209 and the number cell starts at 210, with the separator's
    // one pixel between them.
    titleWidth.setFormula(
        [this] { return width() - 2 * frameWidth() - numberCellWidth() - separatorWidth(); });
    titleTextArea.setFormula([this] {
        return QRectF(frameWidth() + titleIndent(), top.get() + frameWidth(),
                      titleWidth.get() - titleIndent(), titleRowHeight());
    });
    numberTextArea.setFormula([this] {
        return QRectF(width() - frameWidth() - numberCellWidth(), top.get() + frameWidth(), numberCellWidth(),
                      titleRowHeight());
    });
    // A painter path fills by the odd-even rule unless told otherwise, so the three cells inside
    // the rounded outline become holes. Filling this path paints just the frame and the
    // separators.
    frame.setFormula([this] {
        QPainterPath path;
        path.addRoundedRect(body.get(), cornerRadius(), cornerRadius(), Qt::AbsoluteSize);
        path.addPath(titleCell.get());
        path.addPath(numberCell.get());
        path.addPath(bodyCell.get());
        return path;
    });
    // The box starts at the outer corner of the body and takes in the frame; the intersection with
    // `inner` cuts the frame off and gives the cell its rounded corner. The number cell is made
    // the same way from the right edge.
    titleCell.setFormula([this] {
        QRectF const b = body.get();
        QPainterPath box;
        box.addRect(QRectF(b.x(), b.y(), titleWidth.get() + frameWidth(), titleCellHeight() + frameWidth()));
        return inner.get().intersected(box);
    });
    numberCell.setFormula([this] {
        QRectF const b = body.get();
        int const cellWidth = frameWidth() + numberCellWidth();
        QPainterPath box;
        box.addRect(QRectF(b.right() - cellWidth, b.y(), cellWidth, headerHeight() + frameWidth()));
        return inner.get().intersected(box);
    });
    bodyCell.setFormula([this] { return inner.get().intersected(bodyPath()); });
    // The radius shrinks by the frame width, 8 - 4 = 4, so that the frame is equally thick around
    // the corners.
    inner.setFormula([this] {
        int const radius = cornerRadius() - frameWidth();
        QPainterPath path;
        path.addRoundedRect(body.get().adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth()),
                            radius, radius, Qt::AbsoluteSize);
        return path;
    });
}

void AbstractBlock::setWidth(int w)
{
    widthCell.set(w);
}

int AbstractBlock::width() const
{
    return widthCell.get();
}

void AbstractBlock::setIdNumber(BlockIdNumber n)
{
    idNumberCell.set(n);
}

BlockIdNumber AbstractBlock::idNumber() const
{
    return idNumberCell.get();
}

QString AbstractBlock::idNumberText() const
{
    return QString::number(idNumber().value(), 10);
}

// The item's own position and the cells are set together. `positionX` and `positionY` read the
// cells, so a move by `setPos` alone would leave them behind.
void AbstractBlock::setPosition(int x, int y)
{
    setPos(QPointF(x, y));
    xCell.set(x);
    yCell.set(y);
}

int AbstractBlock::positionX() const
{
    return xCell.get();
}

int AbstractBlock::positionY() const
{
    return yCell.get();
}

// The places are listed in pin order, one for each pin whose wire `pred` accepts. `relinkIf`
// matches them by index alone, so it needs the same pins in the same order and a predicate that
// accepts the same wires.
AbstractComponent::LinkPlaces AbstractBlock::unlinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    LinkPlaces places;
    for (AbstractPin* pin : pins()) {
        HorWire* w = pin->wire();
        if (w && pred(w))
            places.append(pin->detachFromWire());
    }
    return places;
}

// Finds the wires through `wire()`, and so relies on a detached pin still naming its wire. The
// pins are collected before the first one is reattached.
void AbstractBlock::relinkIf(std::function<bool(AbstractComponent*)> const& pred, LinkPlaces const& places)
{
    QVector<AbstractPin*> accepted;
    for (AbstractPin* pin : pins()) {
        HorWire* w = pin->wire();
        if (w && pred(w))
            accepted.append(pin);
    }
    // Last detached, first reattached: where two pins share a wire, the second place was taken
    // after the first pin had left, and holds again only in that state. A pin without a recorded
    // place gets -1.
    for (int i = accepted.size() - 1; i >= 0; --i)
        accepted[i]->reattachToWire(places.value(i, -1));
}

QVector<AbstractPin*> AbstractBlock::pins() const
{
    QVector<AbstractPin*> all;
    for (AbstractBlockPin* pin : blockPins())
        all.append(pin);
    return all;
}

QVector<AbstractBlockPin*> AbstractBlock::blockPins() const
{
    return inputSide()->pins() + outputSide()->pins();
}

void AbstractBlock::paintExtras(QPainter*) {}

bool AbstractBlock::containsSimStop() const
{
    return false;
}

// Starts 5 below the title cell height, where the title cell's box ends at 4, which leaves one
// pixel for the separator. The other sides reach the outer edge of the body; `bodyCell` cuts them
// to the inside of the frame.
QPainterPath AbstractBlock::bodyPath() const
{
    QRectF r = body.get();
    r.setTop(r.y() + titleCellHeight() + 5);
    QPainterPath path;
    path.addRect(r);
    return path;
}

void AbstractBlock::undoableSetWidth(int w)
{
    pushUndoCommand(std::make_unique<CommandBlockWidth>(this, w));
}

void AbstractBlock::undoableSetIdNumber(BlockIdNumber n)
{
    pushUndoCommand(std::make_unique<CommandChangeBlockIdNumber>(this, n));
}

void AbstractBlock::dialogChangeIdNumber(QGraphicsSceneEvent const* event)
{
    BlockIdNumber const current = idNumber();
    bool ok = false;
    int const value = QInputDialog::getInt(dialogParent(event), GraphicsScene::tr("Изменить номер"),
                                           GraphicsScene::tr("Введите новый номер:"), current.value(), 1,
                                           65535, 1, &ok, Qt::WindowCloseButtonHint);
    if (!ok)
        return;
    // The dialog's range of 1 to 65535 fits 16 bits, so the cast loses nothing. An unchanged
    // number adds no undo step.
    BlockIdNumber const n(static_cast<quint16>(value));
    if (n == current)
        return;
    undoableSetIdNumber(n);
}

void AbstractBlock::dialogChangeWidth(QGraphicsSceneEvent const* event)
{
    bool ok = false;
    int const value = QInputDialog::getInt(dialogParent(event), GraphicsScene::tr("Изменить ширину"),
                                           GraphicsScene::tr("Введите новую ширину:"), width(), 13, 3315, 13,
                                           &ok, Qt::WindowCloseButtonHint);
    if (!ok)
        return;
    // The dialog's step does not bind a typed value, so it is snapped here. The comparison comes
    // after the snapping: a value that snaps back to the present width adds no undo step.
    int const w = snapToGrid(value);
    if (w == width())
        return;
    undoableSetWidth(w);
}

void AbstractBlock::setBreakpoint(bool on)
{
    simManager()->setBreakpoint(this, on);
}

bool AbstractBlock::isBreakpoint() const
{
    return simManager()->isBreakpoint(this);
}

// Outside a simulation the fill shows the selection. While the simulation runs every block is
// plain; when it is halted, the block evaluated last is marked, and this wins over the paler fill
// of a block that contains a stop.
QColor AbstractBlock::bodyFillColor() const
{
    QColor const plain(255, 255, 255, 192);
    QColor const marked(255, 255, 0, 192);
    if (!isSimulating())
        return selectionState() ? marked : plain;
    SimManager const* front = simManager();
    if (front->isRunning())
        return plain;
    if (front->lastEvalBlock() == this)
        return marked;
    if (containsSimStop())
        return QColor(255, 255, 191, 191);
    return plain;
}

QColor AbstractBlock::titleFillColor() const
{
    if (isSimulating() && isBreakpoint())
        return QColor(Qt::red);
    return QColor(102, 196, 169);
}

AbstractBlockPin* AbstractBlock::pinAt(QPointF const& p) const
{
    for (AbstractBlockPin* pin : blockPins()) {
        if (pin->pinRect().contains(p))
            return pin;
    }
    return nullptr;
}

bool AbstractBlock::handlePinPress(QGraphicsSceneMouseEvent* event)
{
    AbstractBlockPin* pin = pinAt(event->pos());
    // Without a pin under the mouse this is false, and the event stays free for other uses.
    return pin && pin->handleWiringPress(event);
}

bool AbstractBlock::handlePinDoubleClick(QGraphicsSceneMouseEvent* event)
{
    AbstractBlockPin* pin = pinAt(event->pos());
    return pin && pin->handleWiringDoubleClick(event);
}

// Mouse hits count on the body and the pins' marks, not on the whole bounding rectangle, which
// takes in the larger `pinRect` areas.
QPainterPath AbstractBlock::shape() const
{
    QPainterPath path;
    path.addRect(body.get());
    for (AbstractBlockPin const* pin : blockPins())
        path.addRect(pin->markRectInBlock());
    return path;
}

QRectF AbstractBlock::lowDetailRect() const
{
    // Inset by the low-detail inset and moved half a pixel up and left, so that a one-pixel line
    // falls on pixel centres.
    QRectF const b = body.get();
    // The shift is 2 - 0.5 = 1.5 and the width loses 4: a body from 0 to 260 gives a rectangle
    // from 1.5 to 257.5.
    double const shift = lowDetailInset() - 0.5;
    return QRectF(b.x() + shift, b.y() + shift, b.width() - 2 * lowDetailInset(),
                  b.height() - 2 * lowDetailInset());
}

QRectF AbstractBlock::lowDetailTitleRect() const
{
    QRectF r = lowDetailRect();
    r.setWidth(titleWidth.get() + 2);
    r.setHeight(headerHeight() + 2);
    return r;
}

QRectF AbstractBlock::lowDetailNumberRect() const
{
    QRectF const title = lowDetailTitleRect();
    // Begins exactly where the title rectangle ends, so the simple drawing has no separator: at
    // width 260 the title runs from 1.5 to 208.5 and the number from there to 257.5.
    return QRectF(QPointF(title.right(), title.top()), QPointF(lowDetailRect().right(), title.bottom()));
}

// The view repaints no more than this rectangle, so whatever a pin draws has to lie within its
// `pinRect`, or traces of it stay behind when the block moves.
QRectF AbstractBlock::calcBoundingRect() const
{
    QRectF r = body.get();
    for (AbstractBlockPin const* pin : blockPins())
        r = r | pin->pinRect();
    return r;
}

void AbstractBlock::paintContent(QPainter* painter)
{
    painter->save();
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // At or below the threshold the block is drawn as plain rectangles without texts or
    // `paintExtras`.
    bool const detailed = lod > markDetailLevel;
    if (detailed) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(titleFillColor()));
        painter->drawPath(titleCell.get());
        painter->setBrush(QBrush(numberCellColor()));
        painter->drawPath(numberCell.get());
        painter->setBrush(QBrush(bodyFillColor()));
        painter->drawPath(bodyCell.get());
        painter->setBrush(QBrush(frameColor()));
        // Drawn after the cells, so that the frame covers their smoothed edges.
        painter->drawPath(frame.get());
    } else {
        QRectF const outline = lowDetailRect();
        // The translucent body colour goes under the whole outline first; the opaque title and
        // number colours then cover their parts of it.
        painter->fillRect(outline, bodyFillColor());
        painter->fillRect(lowDetailTitleRect(), titleFillColor());
        painter->fillRect(lowDetailNumberRect(), numberCellColor());
        // A pen of width 0 is cosmetic: its line stays one pixel wide at every zoom.
        painter->setPen(QPen(QBrush(frameColor()), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRects(&outline, 1);
    }
    if (detailed) {
        QFont const font = titleFont();
        painter->setPen(Qt::black);
        shownTitle.draw(painter, titleTextArea.get(), Qt::AlignLeft | Qt::AlignVCenter, titleText(), font);
        painter->setPen(Qt::white);
        shownNumber.draw(painter, numberTextArea.get(), Qt::AlignHCenter | Qt::AlignVCenter, idNumberText(), font);
        paintExtras(painter);
    }
    // Restored before the pins, so that they start from the painter as it was handed in and not
    // from the block's pen and brush. Pins are painted last, over the body, at both levels of
    // detail, and each is kept from passing its own settings to the next.
    painter->restore();
    for (AbstractBlockPin const* pin : blockPins()) {
        painter->save();
        pin->paint(painter);
        painter->restore();
    }
}
