/*
 * Gives the view operations empty bodies and provides one shared static instance, which callers
 * must not delete.
 */
#include "DiagramView.h"

DiagramView::~DiagramView() = default;

void DiagramView::showScene(GraphicsScene*) {}

void DiagramView::fitInView(QRectF const&) {}

void DiagramView::ensureVisible(GraphicsScene*, QVector<QRectF> const&) {}

DiagramView* DiagramView::plainInstance()
{
    static DiagramView plain;
    return &plain;
}
