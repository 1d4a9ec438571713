#include "AbstractPinComponent.h"

#include "HorWire.h"

#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QGraphicsSceneMouseEvent>

void AbstractPinComponent::unlinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    HorWire* w = wire();
    if (w && pred(w))
        detachFromWire();
}

void AbstractPinComponent::relinkIf(std::function<bool(AbstractComponent*)> const& pred)
{
    HorWire* w = wire();
    if (w && pred(w))
        reattachToWire();
}

QVector<AbstractPin*> AbstractPinComponent::pins() const
{
    return {const_cast<AbstractPinComponent*>(this)};
}

int AbstractPinComponent::pinX() const
{
    return positionX();
}

int AbstractPinComponent::pinY() const
{
    return positionY();
}

AbstractComponent* AbstractPinComponent::component() const
{
    return const_cast<AbstractPinComponent*>(this);
}

bool AbstractPinComponent::isPinComponent() const
{
    return true;
}

QByteArray AbstractPinComponent::pinKey() const
{
    return hash();
}

bool AbstractPinComponent::isEditDoubleClick(QGraphicsSceneMouseEvent const* event) const
{
    Qt::KeyboardModifiers const m = event->modifiers();
    return isSceneEditable() && event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
           (m == Qt::NoModifier || m == Qt::ControlModifier);
}

bool AbstractPinComponent::isInTopLevelScene() const
{
    return !graphicsScene()->ownerComposite();
}

void AbstractPinComponent::addLittleEndian(QCryptographicHash& digest, quint32 value, int bytes)
{
    QByteArray data;
    for (int i = 0; i < bytes; ++i)
        data.append(char((value >> (8 * i)) & 0xFF));
    digest.addData(data);
}

void AbstractPinComponent::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    try {
        if (handleWiringPress(event))
            return;
        if (isDiagramIdle())
            handleMousePress(event);
        else
            QGraphicsItem::mousePressEvent(event);
    } catch (...) {
        GraphicsScene::handleCurrentException(event, QString());
    }
}
