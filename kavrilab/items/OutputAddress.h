#pragma once

#include "AddressItem.h"

// A terminal that writes a net into a controller register: a sink pin. Its stub of one grid step
// leaves the connection point to the right, and the box follows it.
class OutputAddress : public AddressItem {
public:
    explicit OutputAddress(GraphicsScene* scene);

    enum { Type = QGraphicsItem::UserType + 10 };
    int type() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    QLine stubLine() const override;
    // Besides the register choice, a constant to drive an output without wire.
    void appendAddressEditingActions(QMenu* menu, QGraphicsSceneEvent const* event) override;
    // The displayed text, by which the check of conflicting outputs names the register.
    QString displayedName() const;

    bool isSource() const override;
    // Left of the connection point; right of the tip when the wire glues the terminal straight to
    // another pin.
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;

protected:
    std::unique_ptr<AddressItem> createClone(CloningMap& map, GraphicsScene* scene) const override;
    bool chooseRegister(unsigned int& id, RegisterConstantChooser* chooser) override;
    int boxLeft() const override;
};
