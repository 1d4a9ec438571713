#pragma once

#include "InternalPinItem.h"

// Inside a composite block: the value of one of the block's inputs, a source for the inside. Its
// box stands left of the connection point, its rounded end touching the stub that ends there.
class InternalInput : public InternalPinItem {
public:
    explicit InternalInput(GraphicsScene* scene);

    enum { Type = QGraphicsItem::UserType + 14 };
    int type() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    QString description() const override;
    CompositeSide* compositeSide() const override;
    QLine stubLine() const override;

    bool isSource() const override;
    // Right of the connection point; left of the box when the wire glues the terminal straight to
    // another pin.
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;

protected:
    std::unique_ptr<InternalPinItem> createClone(CloningMap& map, GraphicsScene* scene) const override;
    int boxLeft() const override;
};
