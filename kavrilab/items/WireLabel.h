#pragma once

#include "AbstractWireLabel.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QRectF>
#include <QString>

class GraphicsWireShared;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;

// What both orientations of wire labels share: the anchor point, the text and the text box. The
// anchor is the bottom-left corner of the box in item coordinates, so the text stands on the
// wire's line; a vertical label turns the box so that it reads upwards.
class WireLabel : public AbstractWireLabel {
public:
    explicit WireLabel(GraphicsScene* scene);
    ~WireLabel() override;

    void setPosition(int x, int y) override;
    // Selecting a label selects its wire's connected group with all labels on it.
    void setSelectionState(bool on) override;
    int positionX() const override;
    int positionY() const override;
    bool matchesText(QString const& what, Qt::CaseSensitivity cs) const override;
    // Position and text; the wire is not part of it.
    QByteArray hash() const override;
    // A label alone is dragged by itself; with other items selected the whole selection moves.
    void startMove(QPoint const& scenePos) override;

    void setText(QString const& text) override;
    QString text() const override;

    // The width of the text box: the text's pixel width plus 4.
    int textWidth() const;
    // The colour of the wire, which follows its selection and simulation state.
    QColor textColor() const;
    // The label's wire as the shared wire item; null when it has none. A tracked read.
    virtual GraphicsWireShared* sharedWire() const = 0;

    // The label's own menu entries: removing it and renaming its wire's group, or the whole net
    // when that reaches beyond the group; none in a scene that cannot be edited.
    void appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    // Gives a copy made by `clone` this label's position and text.
    void copyStateTo(WireLabel* copy) const;

private:
    QRectF contentRect() const;

    Cells::ValueCell<int> x;
    Cells::ValueCell<int> y;
    Cells::ValueCell<QString> labelText;
    Cells::FormulaCell<QRectF> rect;
};
