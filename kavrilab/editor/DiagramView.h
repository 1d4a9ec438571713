#pragma once

#include <QRectF>
#include <QVector>

class GraphicsScene;

// The view through which a diagram shows a scene, fits a rectangle or brings changed places into
// sight. The graphics view of the main window implements it; the plain instance, whose operations
// do nothing, serves diagrams without a window.
class DiagramView {
public:
    DiagramView() = default;
    DiagramView(DiagramView const&) = delete;
    DiagramView& operator=(DiagramView const&) = delete;
    virtual ~DiagramView();

    virtual void showScene(GraphicsScene* scene);
    virtual void fitInView(QRectF const& rect);
    virtual void ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects);

    static DiagramView* plainInstance();
};
