#pragma once

// Doubles of the item kinds a scene holds: each is a rectangle of a given size at a position, with
// a text to search and the links a scene query follows. They count their geometry computations
// and paintings and record the drags they are asked to start.

#include "editor/GraphicsScene.h"
#include "items/AbstractBlock.h"
#include "items/AbstractPinSide.h"
#include "items/CloningMap.h"

#include "cells/ValueCell.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

class AbstractPin;

template <class Kind, class Self>
class FakeComponent : public Kind {
public:
    template <class... KindArgs>
    explicit FakeComponent(GraphicsScene* scene, KindArgs&&... kindArgs)
        : Kind(std::forward<KindArgs>(kindArgs)...)
    {
        this->setGraphicsScene(scene);
    }
    ~FakeComponent() override
    {
        if (onDestroy)
            onDestroy();
    }

    void addToSceneAt(int place) override { this->graphicsScene()->add(static_cast<Kind*>(this), place); }
    int removeFromScene() override { return this->graphicsScene()->remove(static_cast<Kind*>(this)); }

    void setPosition(int x, int y) override
    {
        x_.set(x);
        y_.set(y);
        this->setPos(x, y);
    }
    int positionX() const override { return x_.get(); }
    int positionY() const override { return y_.get(); }

    bool matchesText(QString const& needle, Qt::CaseSensitivity cs) const override
    {
        return shownText.indexOf(needle, 0, cs) >= 0;
    }

    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override
    {
        auto copy = static_cast<Self const*>(this)->makeCopy(scene);
        copy->setPosition(positionX(), positionY());
        copy->size.set(size.get());
        copy->shownText = shownText;
        map.record<AbstractComponent>(this, copy.get());
        return copy;
    }
    void mapPointers(CloningMap const&) override {}

    QByteArray hash() const override
    {
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(QByteArray::number(positionX()) + "," + QByteArray::number(positionY()));
        return md5.result();
    }

    void startMove(QPoint const& scenePos) override { moveStarts.append(scenePos); }

    // The rectangle in item coordinates: the origin and this size.
    Cells::ValueCell<QSizeF> size{QSizeF(26, 26)};
    // Read only while painting.
    Cells::ValueCell<QColor> fill{QColor(102, 196, 169)};
    QString shownText;
    mutable int geometryComputations = 0;
    int paintings = 0;
    QVector<QPoint> moveStarts;
    // While set, geometry computations throw.
    bool failGeometry = false;
    std::function<void()> onDestroy;

protected:
    QRectF calcBoundingRect() const override
    {
        ++geometryComputations;
        if (failGeometry)
            throw std::runtime_error("geometry failed");
        return QRectF(QPointF(0, 0), size.get());
    }

    void paintContent(QPainter* painter) override
    {
        ++paintings;
        QRectF const r = QRectF(QPointF(0, 0), size.get()).adjusted(1, 1, -1, -1);
        painter->setPen(QPen(this->itemColor(), 2));
        painter->setBrush(fill.get());
        painter->drawRect(r);
        if (!shownText.isEmpty())
            painter->drawText(r, Qt::AlignCenter, shownText);
    }

private:
    Cells::ValueCell<int> x_{0};
    Cells::ValueCell<int> y_{0};
};

template <class Kind, class Self>
class FakeComponentWithPins : public FakeComponent<Kind, Self> {
public:
    using FakeComponent<Kind, Self>::FakeComponent;

    QVector<AbstractPin*> pins() const override { return {}; }
};

// A side without pins.
class FakePinSide : public AbstractPinSide {
public:
    explicit FakePinSide(AbstractBlock* owner)
        : owner(owner)
    {
    }

    AbstractBlock* block() const override { return owner; }
    QVector<AbstractBlockPin*> pins() const override { return {}; }

private:
    AbstractBlock* owner;
};

// A block with no pins, drawn and hit as the plain rectangle of its kind's fakes, with the mouse
// handling of a plain graphics item.
template <class Kind, class Self>
class FakeBlock : public FakeComponentWithPins<Kind, Self> {
public:
    using FakeComponentWithPins<Kind, Self>::FakeComponentWithPins;

    BlockIdNumber idNumber() const override { return number.get(); }

    AbstractPinSide* inputSide() override { return &side; }
    AbstractPinSide* outputSide() override { return &side; }
    AbstractPinSide const* inputSide() const override { return &side; }
    AbstractPinSide const* outputSide() const override { return &side; }
    int firstPinOffsetY() const override { return 39; }
    int headerHeight() const override { return 23; }
    int titleCellHeight() const override { return 23; }
    int maxSidePinCount() const override { return 0; }
    QString titleText() const override { return this->shownText; }
    // Empty, so that the order label adds nothing to the item's rectangle.
    QString simOrderText() const override { return QString(); }

    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(this->boundingRect());
        return path;
    }

    Cells::ValueCell<BlockIdNumber> number{BlockIdNumber()};

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { QGraphicsItem::mousePressEvent(e); }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override
    {
        QGraphicsItem::mouseDoubleClickEvent(e);
    }
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* e) override { QGraphicsItem::contextMenuEvent(e); }

private:
    FakePinSide side{this};
};
