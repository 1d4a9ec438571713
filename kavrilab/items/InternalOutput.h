#pragma once

#include "InternalPinItem.h"

// Inside a composite block: the net that drives one of the block's outputs, a sink for the
// inside. Its stub leaves the connection point to the right, and the box follows it.
class InternalOutput : public InternalPinItem {
public:
    explicit InternalOutput(GraphicsScene* scene);

    enum { Type = QGraphicsItem::UserType + 15 };
    int type() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    QString description() const override;
    CompositeSide* compositeSide() const override;
    QLine stubLine() const override;
    // Besides the pin choice, a constant to drive an output without wire.
    void appendPinEditingActions(QMenu* menu, QGraphicsSceneEvent const* event) override;

    bool isSource() const override;
    // Left of the connection point; right of the box when the wire glues the terminal straight to
    // another pin.
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;

protected:
    std::unique_ptr<InternalPinItem> createClone(CloningMap& map, GraphicsScene* scene) const override;
    int boxLeft() const override;
};
