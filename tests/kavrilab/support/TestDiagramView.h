#pragma once

#include "editor/DiagramView.h"

#include <QGraphicsView>
#include <QVector>

#include <utility>

// A graphics view that serves as a diagram's view and records the requests to fit a rectangle or
// to bring rectangles into sight.
class TestDiagramView : public QGraphicsView, public DiagramView {
public:
    using QGraphicsView::QGraphicsView;

    void showScene(GraphicsScene* scene) override;
    void fitInView(QRectF const& rect) override;
    void ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects) override;

    QVector<QRectF> fitRequests;
    std::vector<std::pair<GraphicsScene*, QVector<QRectF>>> visibilityRequests;
};
