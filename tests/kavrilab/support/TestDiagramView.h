#pragma once

#include "editor/DiagramView.h"

#include <QGraphicsView>
#include <QVector>

#include <utility>

// A graphics view that serves as a diagram's view and records the requests to bring rectangles
// into sight.
class TestDiagramView : public QGraphicsView, public DiagramView {
public:
    using QGraphicsView::QGraphicsView;

    void showScene(GraphicsScene* scene) override;
    void ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects) override;

    std::vector<std::pair<GraphicsScene*, QVector<QRectF>>> visibilityRequests;
};
