#pragma once

#include "AbstractComponentWithPins.h"
#include "AbstractPin.h"

class QCryptographicHash;
class QGraphicsSceneMouseEvent;

// A component that is its own pin: a terminal. A horizontal wire attaches to the item itself, as
// it would to a block pin; the connection point is the item position.
class AbstractPinComponent : public AbstractComponentWithPins, public AbstractPin {
public:
    // Takes the pin out of its wire, or puts it back, when the predicate accepts that wire; the
    // pin keeps its pointer to the wire either way.
    void unlinkIf(std::function<bool(AbstractComponent*)> const& pred) override;
    void relinkIf(std::function<bool(AbstractComponent*)> const& pred) override;
    // The one pin, the item's own.
    QVector<AbstractPin*> pins() const override;

    int pinX() const override;
    int pinY() const override;
    AbstractComponent* component() const override;
    bool isPinComponent() const override;
    // The item's state digest.
    QByteArray pinKey() const override;

    // A double click that edits the terminal: in an editable scene, the left button alone, no
    // modifier or Ctrl alone.
    bool isEditDoubleClick(QGraphicsSceneMouseEvent const* event) const;
    // The scene is the diagram's top level, the inside of no composite.
    bool isInTopLevelScene() const;

protected:
    // Feeds the low `bytes` bytes of the value to the digest, least significant first.
    static void addLittleEndian(QCryptographicHash& digest, quint32 value, int bytes);

    // A press on the pin's mark may start or end a wire; otherwise the component's own selection
    // and drag while the diagram is idle. Exceptions go to the window of the event.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
