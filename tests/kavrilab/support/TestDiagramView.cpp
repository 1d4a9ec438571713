/*
 * Really switches the shown scene, but only records fit and visibility requests, so these never
 * scroll or zoom.
 */
#include "TestDiagramView.h"

#include "editor/GraphicsScene.h"

void TestDiagramView::showScene(GraphicsScene* scene)
{
    setScene(scene);
}

void TestDiagramView::fitInView(QRectF const& rect)
{
    fitRequests.append(rect);
}

void TestDiagramView::ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects)
{
    visibilityRequests.emplace_back(scene, rects);
}
