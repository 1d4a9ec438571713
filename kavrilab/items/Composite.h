#pragma once

#include "AbstractBlock.h"
#include "CompositeOut.h"
#include "CompositePinHolder.h"
#include "CompositeSideIn.h"
#include "CompositeSideOf.h"
#include "Element.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QPair>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QGraphicsSceneContextMenuEvent;

// A block whose behaviour is a diagram of its own. It owns the scene of its inside, which names it
// as its owner, so the scenes of one diagram form a tree; deleting the block deletes everything
// inside. Its inputs and outputs are named by the user; internal terminals inside stand for them by
// name. The lock flag freezes the inside and every scene nested in it.
class Composite : public AbstractBlock {
public:
    template <class T>
    using Side = CompositeSideOf<T>;
    using SideIn = CompositeSideIn;
    template <class T>
    using PinHolder = CompositePinHolder<T>;

    // A new, empty inside for a block of the outer scene's diagram.
    explicit Composite(GraphicsScene* outer);
    Composite(GraphicsScene* outer, std::unique_ptr<GraphicsScene>&& inner);
    ~Composite() override;

    enum { Type = QGraphicsItem::UserType + 11 };
    int type() const override;

    GraphicsScene* innerScene() const;

    SideIn* inputSide() override;
    Side<CompositeOut>* outputSide() override;
    SideIn const* inputSide() const override;
    Side<CompositeOut> const* outputSide() const override;

    // Tracked reads; the setters notify only on a change and are not undoable.
    void setName(QString const& name);
    void setLocked(bool locked);
    bool isLocked() const;
    void setSimOrderNumber(std::optional<ElementSimOrderNumber> const& number);
    std::optional<ElementSimOrderNumber> simOrderNumber() const;
    bool hasPinEn() const;
    SideIn::PinEn* pinEn() const;
    // Gives the composite an EN pin without undo; for a composite that has none. A second one is
    // never added.
    void addPinEn();

    QRectF letterRect() const;
    // The padlock's shackle and body.
    QPair<QRectF, QRectF> lockRects() const;

    // The pin names of both sides.
    QByteArray sidesHash() const;
    // The pin names and the whole inside, independent of the order in which the inside holds its
    // items; not of the composite's own position, number, width, name, lock or EN pin.
    QByteArray contentsHash() const;

    // Locking also locks every composite inside; unlocking also unlocks every composite outside.
    void undoableSetLocked(bool locked);
    void undoableSetPinCount(CompositeSide* side, int n);

    void appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);
    void appendSimulationActions(QMenu* menu, QGraphicsSceneEvent const* event);
    void appendActionOpenBlock(QMenu* menu, QGraphicsSceneEvent const* event);
    void dialogHeaderText(QGraphicsSceneEvent const* event);
    // The composite pin whose row and rectangle hold the point (item coordinates), or null; never
    // the EN pin.
    AbstractCompositePin* compositePinAt(QPointF const& p) const;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* target) const override;
    void mapPointers(CloningMap const& map) override;
    // Leaves out the order number, the breakpoint and the inside.
    QByteArray hash() const override;

    int firstPinOffsetY() const override;
    void paintExtras(QPainter* painter) override;
    // The simulation stopped in the inside or in a scene nested in it.
    bool containsSimStop() const override;
    int headerHeight() const override;
    int titleCellHeight() const override;
    int maxSidePinCount() const override;
    QString titleText() const override;
    // The own order number, or the ranges of the numbers inside.
    QString simOrderText() const override;
    // With an EN input, the number cell and its separator are cut out of the body.
    QPainterPath bodyPath() const override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void appendSideActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);
    void toggleBreakpoint();
    bool startPinDrag(QGraphicsSceneMouseEvent* event);

    std::unique_ptr<GraphicsScene> ownedInnerScene;
    std::unique_ptr<SideIn> sideIn;
    std::unique_ptr<Side<CompositeOut>> sideOut;
    Cells::ValueCell<std::optional<ElementSimOrderNumber>> simOrderNumberCell;
    Cells::ValueCell<QString> nameCell;
    Cells::ValueCell<bool> lockedCell{false};
    Cells::FormulaCell<bool> hasPinEnCell;
    Cells::FormulaCell<QRectF> letterRectCell;
    Cells::FormulaCell<QPair<QRectF, QRectF>> lockRectsCell;
};
