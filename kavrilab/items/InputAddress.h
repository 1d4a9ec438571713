#pragma once

#include "AddressItem.h"

// A terminal that feeds a net from a controller register: a source pin. Its box stands left of
// the connection point, its tip touching the stub of one grid step that ends at the point.
class InputAddress : public AddressItem {
public:
    explicit InputAddress(GraphicsScene* scene);

    enum { Type = QGraphicsItem::UserType + 9 };
    int type() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    QLine stubLine() const override;

    bool isSource() const override;
    // Right of the connection point; left of the box when the wire glues the terminal straight to
    // another pin.
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;

protected:
    std::unique_ptr<AddressItem> createClone(CloningMap& map, GraphicsScene* scene) const override;
    bool chooseRegister(unsigned int& id, RegisterConstantChooser* chooser) override;
    int boxLeft() const override;
};
