#pragma once

#include "AbstractPinComponent.h"
#include "ConstantGeometry.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QLine>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class AbstractCompositePin;
class CompositeSide;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QMenu;

// A terminal inside a composite block that stands for one of the block's pins. The link is the
// name alone: the pin is the first one of the matching side of the scene's owner composite that
// carries the terminal's name, looked up on every call, so a terminal may match no pin; it is then
// drawn red. The box has a flat left end and a rounded right end, pointing the way of the signal.
class InternalPinItem : public AbstractPinComponent, public ConstantGeometry {
public:
    explicit InternalPinItem(GraphicsScene* scene);
    ~InternalPinItem() override;

    // Searches the displayed text, so "0" finds an unnamed terminal.
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // Position and name only: neither the kind nor the wire is part of it.
    QByteArray hash() const override;

    void setName(QString const& name);
    QString name() const;

    // The kind as a user text; the title of the pin dialog.
    virtual QString description() const = 0;
    // The side of the owner composite the terminal's pin is on; null at the top level.
    virtual CompositeSide* compositeSide() const = 0;
    // Null when the terminal is unnamed or no pin of the side carries its name.
    AbstractCompositePin* compositePin() const;
    // The place of `compositePin` on its side.
    std::optional<int> compositePinIndex() const;

    // Lets the user choose the terminal's pin in the composite pins dialog; needs a side.
    void dialogSelectPin(QGraphicsSceneEvent const* event);
    virtual void appendPinEditingActions(QMenu* menu, QGraphicsSceneEvent const* event);
    // The context menu of an idle diagram: the terminal's own entries, then the edit actions.
    void fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event) override;

    QPainterPath outlinePath() const;
    QRectF bodyRect() const;
    // Green while the terminal has its pin, else translucent red.
    QColor fillColor() const override;
    // The straight part of the box, from its left edge to where the rounded end begins.
    int straightWidth() const;

protected:
    // A new terminal of the same class for the scene, recorded in the map as the copy of this one.
    virtual std::unique_ptr<InternalPinItem> createClone(CloningMap& map, GraphicsScene* scene) const = 0;

    // The name, or "0" while there is none.
    QString displayText() const override;

    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Cells::ValueCell<QString> pinName;
};
