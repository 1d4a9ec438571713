/*
 * Draws a named terminal and lets the user pick the composite pin it stands for. The name in
 * pinName is the only link: compositePin searches the side with it, and the index and the fill
 * colour follow from that search. The menu entry and the double click both lead to
 * dialogSelectPin, which wraps the renaming in a command. outlinePath, bodyRect and
 * calcBoundingRect build on the same boxLeft, boxTop and straightWidth, so their margins have to
 * change together.
 */
#include "InternalPinItem.h"

#include "AbstractCompositePin.h"
#include "CloningMap.h"
#include "CompositeSide.h"

#include "commands/CommandSwapC.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

InternalPinItem::InternalPinItem(GraphicsScene* scene)
{
    setGraphicsScene(scene);
    setZValue(930);
}

InternalPinItem::~InternalPinItem() = default;

bool InternalPinItem::matchesText(QString const& pattern, Qt::CaseSensitivity cs) const
{
    // An empty pattern is found at index 0, so it matches whatever the text is.
    return text().indexOf(pattern, 0, cs) != -1;
}

std::unique_ptr<AbstractComponent> InternalPinItem::clone(CloningMap& map, GraphicsScene* scene) const
{
    std::unique_ptr<InternalPinItem> copy = createClone(map, scene);
    copyPlaceAndWireTo(*copy);
    copy->setName(name());
    return copy;
}

QByteArray InternalPinItem::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    addPosition(md5);
    md5.addData(name().toUtf8());
    return md5.result();
}

void InternalPinItem::setName(QString const& n)
{
    pinName.set(n);
}

QString InternalPinItem::name() const
{
    return pinName.get();
}

AbstractCompositePin* InternalPinItem::compositePin() const
{
    QString const wanted = name();
    // Without this test an unnamed terminal would match a pin whose own name is empty.
    if (wanted.isEmpty())
        return nullptr;
    CompositeSide const* side = compositeSide();
    if (!side)
        return nullptr;
    for (AbstractCompositePin* pin : side->compositePins()) {
        if (pin->name() == wanted)
            return pin;
    }
    return nullptr;
}

std::optional<int> InternalPinItem::compositePinIndex() const
{
    AbstractCompositePin* pin = compositePin();
    if (!pin)
        return std::nullopt;
    return compositeSide()->compositePins().indexOf(pin);
}

void InternalPinItem::dialogSelectPin(QGraphicsSceneEvent const* event)
{
    QString const current = name();
    QString const title = description();
    auto makeCommand = [this](QString const& chosen) -> std::unique_ptr<AbstractSceneCommand> {
        // Swaps the name with the stored one, so one callable serves both directions: with name A
        // and choice B, the first run sets B and keeps A in `other`, the second puts A back. It is
        // mutable so that `other` lasts between runs.
        auto exchange = [this, other = chosen]() mutable {
            QString const previous = name();
            setName(other);
            other = previous;
        };
        return std::make_unique<CommandSwapC>(this, exchange);
    };
    compositeSide()->dialogSelectPin(makeCommand, this, event, title, current);
}

void InternalPinItem::appendPinEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (isSceneEditable() && compositeSide())
        addMenuAction(event, menu, GraphicsScene::tr("Выбрать из списка"),
                      [this, event] { dialogSelectPin(event); });
}

void InternalPinItem::fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event)
{
    appendPinEditingActions(menu, event);
    appendEditActions(menu, event);
}

int InternalPinItem::straightWidth() const
{
    return textWidth() + 2 * tipWidth() + 2;
}

QPainterPath InternalPinItem::outlinePath() const
{
    int const l = boxLeft();
    int const t = boxTop();
    int const th = textHeight();
    int const xr = l + straightWidth();
    QPainterPath path;
    path.moveTo(l, t - 1);
    path.lineTo(xr, t - 1);
    // The arc's rectangle is centred on xr, so the arc starts where the top line ends and sweeps
    // clockwise to the bottom line. For a text height of 15 it is 16 wide from xr - 8, and the tip
    // reaches xr + 8, the right edge of bodyRect.
    path.arcTo(QRectF(xr - (th / 2 + 1), t - 1, 2 * (th / 2) + 2, th + 2), 90, -180);
    path.lineTo(l, t + th + 1);
    path.closeSubpath();
    return path;
}

QRectF InternalPinItem::bodyRect() const
{
    return QRectF(boxLeft(), boxTop() - 1, straightWidth() + textHeight() / 2 + 1, textHeight() + 2);
}

QColor InternalPinItem::fillColor() const
{
    if (compositePin())
        return QColor(102, 196, 169);
    return QColor(255, 0, 0, 192);
}

QString InternalPinItem::displayText() const
{
    QString const n = name();
    return n.isEmpty() ? QStringLiteral("0") : n;
}

QRectF InternalPinItem::calcBoundingRect() const
{
    // Leaves one unit round bodyRect on every side, and widens the range to take in x = 0 even
    // when the box lies wholly to one side of it.
    int const l = boxLeft();
    int const left = std::min(l - 1, 0);
    int const right = std::max(l + straightWidth() + textHeight() / 2 + 2, 0);
    QRectF const box(left, boxTop() - 2, right - left, textHeight() + 4);
    return box | unconnectedMarkRect();
}

void InternalPinItem::paintContent(QPainter* painter)
{
    paintTerminal(painter, *this, bodyRect(), boxLeft() + tipWidth() + 1, Qt::black,
                  [this, painter] { painter->drawPath(outlinePath()); });
}

void InternalPinItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    handleTerminalDoubleClick(
        event, [this] { return compositeSide() != nullptr; }, [this, event] { dialogSelectPin(event); });
}
