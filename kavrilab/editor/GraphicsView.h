#pragma once

#include "DiagramView.h"

#include "cells/ValueCell.h"

#include <QGraphicsView>

#include <memory>

class GraphicsScene;

// The widget in which the user sees and edits one level of a diagram. Each scene keeps the zoom and
// scroll position it was last shown with, so that entering a composite and leaving it again
// restores the picture. Zoom goes in steps of 10 percent between 10 and 1000 percent (Ctrl+wheel);
// the middle button pans. The shown scene and the zoom are cells, so displays follow them without
// signals.
class GraphicsView : public QGraphicsView, public DiagramView {
    Q_OBJECT

public:
    explicit GraphicsView(QWidget* parent);
    ~GraphicsView() override;

    // The shown scene, or null; a tracked read.
    GraphicsScene* diagramScene() const;
    // A tracked read.
    double zoom() const;
    int zoomPercent() const;
    // Any factor, without limits; the shown scene keeps it as its own.
    void setZoom(double factor);
    // Clamped to 10 .. 1000 percent.
    void setZoomPercent(int percent);
    void zoomIn();
    void zoomOut();
    // Zooms (never above 100 percent) so that the frame with a margin and everything outside it fit;
    // the scroll position stays.
    void viewAll();

    void showScene(GraphicsScene* scene) override;
    // Called by a level that is being destroyed: the view lets go of it when it shows it, so that
    // nothing writes into the level while it is torn down. The view then shows nothing.
    void forgetScene(GraphicsScene* scene);
    void fitInView(QRectF const& rect) override;
    void ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Pan;

    void scheduleRepaint();
    void storeHorizontalScroll(int value);
    void storeVerticalScroll(int value);

    Cells::ValueCell<GraphicsScene*> shownScene{nullptr};
    Cells::ValueCell<double> zoomFactor{1.0};
    std::unique_ptr<Pan> pan;
};
