/*
 * Lets a text comment act as a diagram component that can be placed, searched, copied, hashed,
 * dragged and edited. Reads and plain setters go straight to the cells of `d`, which also does the
 * painting and hit testing. An edit by the user runs from the double click or the menu through
 * editProperties and ends as a command on the undo stack. The plain setters bypass that stack;
 * clone and the commands' closures use them.
 */
#include "CommentLabel.h"

#include "CloningMap.h"
#include "CommentLabelImpl.h"
#include "LittleEndian.h"

#include "commands/CommandDelete.h"
#include "commands/CommandSwapC.h"
#include "commands/MoveState.h"
#include "dialogs/DialogCommentLabel.h"
#include "editor/Diagram.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace {

// Composites sit at 1000, so where the two overlap the comment is drawn beneath.
constexpr double commentZValue = 800;

void addFlag(QCryptographicHash& md5, bool flag)
{
    char const byte = flag ? 1 : 0;
    md5.addData(&byte, 1);
}

} // namespace

CommentLabel::CommentLabel(GraphicsScene* scene)
    : d(std::make_unique<Impl>(this))
{
    setGraphicsScene(scene);
    setZValue(commentZValue);
}

CommentLabel::~CommentLabel() = default;

int CommentLabel::type() const
{
    return Type;
}

QPainterPath CommentLabel::shape() const
{
    return d->shape();
}

void CommentLabel::addToSceneAt(int place)
{
    graphicsScene()->add(this, place);
}

int CommentLabel::removeFromScene()
{
    return graphicsScene()->remove(this);
}

// The item's own position and the two cells are written together: Qt places the item by the
// former, while clone, hash and startMove read the latter.
void CommentLabel::setPosition(int x, int y)
{
    setPos(x, y);
    d->x.set(x);
    d->y.set(y);
}

int CommentLabel::positionX() const
{
    return d->x.get();
}

int CommentLabel::positionY() const
{
    return d->y.get();
}

bool CommentLabel::matchesText(QString const& text, Qt::CaseSensitivity cs) const
{
    return d->displayText.get().contains(text, cs);
}

std::unique_ptr<AbstractComponent> CommentLabel::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<CommentLabel>(scene);
    copy->setPosition(positionX(), positionY());
    copy->setWidth(width());
    copy->setHeight(height());
    copy->setProperties(properties());
    // Recorded as AbstractComponent because the map stores bare addresses: a lookup through
    // another type could miss the entry or return a wrong pointer.
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

void CommentLabel::mapPointers(CloningMap const&) {}

QByteArray CommentLabel::hash() const
{
    // Order and width of the fields are part of the digest, so changing either changes the hashes.
    // A negative coordinate wraps into 32 bits, -1 giving FF FF FF FF.
    CommentLabelProperties const p = properties();
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(p.fontFamily.toUtf8());
    addLittleEndian<quint32>(md5, positionX());
    addLittleEndian<quint32>(md5, positionY());
    addLittleEndian<quint32>(md5, width());
    addLittleEndian<quint32>(md5, height());
    addLittleEndian<quint32>(md5, p.fontPixelSize);
    addLittleEndian<quint32>(md5, p.textColor);
    addLittleEndian<quint32>(md5, p.outlineColor);
    addLittleEndian<quint32>(md5, p.fillColor);
    addFlag(md5, p.outline);
    addFlag(md5, p.fill);
    addLittleEndian<quint32>(md5, p.alignment);
    md5.addData(p.text.toUtf8());
    return md5.result();
}

void CommentLabel::startMove(QPoint const& scenePos)
{
    // The corner test works in item coordinates: a press at (300, 200) on a comment at (100, 50)
    // is tested as (200, 150).
    QPointF const local(scenePos.x() - positionX(), scenePos.y() - positionY());
    if (d->cornerContains(local)) {
        diagram()->moveCommandHolder()->startCornerMove(scenePos.x(), scenePos.y(), this);
        return;
    }
    AbstractComponent::startMove(scenePos);
}

unsigned int CommentLabel::width() const
{
    return d->width.get();
}

unsigned int CommentLabel::height() const
{
    return d->height.get();
}

CommentLabelProperties CommentLabel::properties() const
{
    return d->properties.get();
}

void CommentLabel::setWidth(unsigned int width)
{
    d->width.set(width);
}

void CommentLabel::setHeight(unsigned int height)
{
    d->height.set(height);
}

void CommentLabel::setProperties(CommentLabelProperties const& properties)
{
    d->properties.set(properties);
}

void CommentLabel::undoableSetProperties(CommentLabelProperties const& properties)
{
    CommentLabelProperties const current = this->properties();
    if (current == properties)
        return;
    // Applies `other` and leaves the previous properties in it, so a second call with the same
    // object reverses the first.
    auto swapProperties = [this](CommentLabelProperties& other) {
        CommentLabelProperties const previous = this->properties();
        setProperties(other);
        other = previous;
    };
    if (current.hasNoBox() && !properties.hasNoBox()) {
        // A box that appears is fitted to the text; undo gives back the size it had without one.
        struct Size {
            int width = -1;
            int height = -1;
        };
        // One closure serves both directions, and `size` tells which: -1 means the box is about to
        // appear. Then a size of, say, 260 x 195 is saved and the box fitted; the next run finds
        // 260 and 195, restores them and sets -1 again, ready for a redo. The swap comes first
        // because fitting measures the new text and font.
        auto exchange = [this, swapProperties, other = properties, size = Size()]() mutable {
            swapProperties(other);
            if (size.width >= 0 && size.height >= 0) {
                setWidth(static_cast<unsigned int>(size.width));
                setHeight(static_cast<unsigned int>(size.height));
                size = Size();
                return;
            }
            size.width = static_cast<int>(width());
            size.height = static_cast<int>(height());
            d->fitToText();
        };
        pushUndoCommand(std::make_unique<CommandSwapC>(this, exchange));
        return;
    }
    // The size stays as it is here, also when the box is switched off.
    auto exchange = [swapProperties, other = properties]() mutable { swapProperties(other); };
    pushUndoCommand(std::make_unique<CommandSwapC>(this, exchange));
}

void CommentLabel::editProperties(QGraphicsSceneEvent const* event)
{
    DialogCommentLabel dialog(dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event)));
    dialog.setProperties(properties());
    if (!dialog.exec())
        return;
    CommentLabelProperties const edited = dialog.properties();
    // A comment with neither box nor text could never be seen or hit again, so it goes.
    if (edited.isInvisible()) {
        // The edited properties are not applied, so the comment is removed with its former text
        // and box still in place.
        pushUndoCommand(std::make_unique<CommandDelete>(this));
        return;
    }
    undoableSetProperties(edited);
}

void CommentLabel::fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    // The action keeps the bare event pointer, so it has to be triggered while the event still
    // exists.
    if (isSceneEditable())
        addMenuAction(event, menu, GraphicsScene::tr("Свойства"), [this, event] { editProperties(event); });
    appendEditActions(menu, event);
}

CommentLabel::Impl const& CommentLabel::impl() const
{
    return *d;
}

QRectF CommentLabel::calcBoundingRect() const
{
    return d->boundingRect();
}

void CommentLabel::paintContent(QPainter* painter)
{
    d->paint(painter);
}

void CommentLabel::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    showMenuWhileIdle(event, [this, event](QMenu* menu) { fillEditingMenu(menu, event); });
}

void CommentLabel::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    handlePressWhileIdle(event);
}

void CommentLabel::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isDiagramIdle() || !isSceneEditable()) {
        QGraphicsItem::mouseDoubleClickEvent(event);
        return;
    }
    // Exceptions must not travel through Qt's event delivery, so they end here in the scene's
    // handler.
    try {
        editProperties(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
