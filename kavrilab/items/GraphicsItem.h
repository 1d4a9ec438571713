#pragma once

#include "cells/ActionCell.h"
#include "cells/CellDependentData.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>

#include <functional>

class EditorWindow;
class QGraphicsSceneEvent;

// A graphics item whose bounding rectangle and picture are computed from cells. A change of a cell
// read by `calcBoundingRect` tells Qt about the geometry change at once (once per burst of
// changes); a change of a cell read by `paintContent` asks for one repaint in the next update pass.
// Derived classes never call `prepareGeometryChange` or `update` for state kept in cells.
class GraphicsItem : public QGraphicsItem {
public:
    GraphicsItem();
    GraphicsItem(GraphicsItem const&) = delete;
    GraphicsItem& operator=(GraphicsItem const&) = delete;
    ~GraphicsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

    // A deferred action of this item, tracked: it runs again after a change of what it read.
    CellDependentData::Record* registerAction(std::function<void()> const& action);

    static QFont smallFont();
    static QFont normalFont();
    static QFont boldFont();
    // The diagram's own green: block frames and pins are drawn in it, wires, net labels and
    // terminals while they are neither selected nor coloured by a simulation, and a new comment's
    // outline.
    static QColor drawingColor();

    // The window that shows the event, or null; the parent of dialogs opened from items.
    static EditorWindow* mainWindowOf(QGraphicsSceneEvent const* e);

protected:
    // In item coordinates; every cell read here is a geometry dependency.
    virtual QRectF calcBoundingRect() const = 0;
    // Every cell read here is a repaint dependency.
    virtual void paintContent(QPainter* painter) = 0;

private:
    void announceGeometryChange();
    void requestRepaint();

    CellDependentData cellData;
    mutable QRectF cachedBoundingRect;
    // True while the cached rectangle may be stale and Qt has been told (or has not asked yet).
    mutable bool geometryDirty = true;
    mutable Cells::ActionCell geometryAction;
    CellDependentData::Record* repaintRecord = nullptr;
};
