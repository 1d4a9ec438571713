/*
 * Runs a subclass's search and presents its result: `check` leaves the components in
 * `offendingComponents`, and a later `show` turns that list into a selection and a request to the
 * view.
 */
#include "DiagramCheckAbstractShowComponents.h"

#include "DiagramView.h"
#include "EditorWindow.h"
#include "GraphicsScene.h"

#include "items/AbstractComponent.h"
#include "items/ItemRects.h"

#include <QRectF>

DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents(GraphicsScene* scene)
    : scene(scene)
{
}

bool DiagramCheckAbstractShowComponents::check()
{
    // Subclasses may append to the list, so entries left from an earlier run would count as new
    // findings.
    offendingComponents.clear();
    findComponents();
    return offendingComponents.isEmpty();
}

void DiagramCheckAbstractShowComponents::show(EditorWindow* window)
{
    if (offendingComponents.isEmpty())
        return;
    GraphicsScene* where = offendingComponents.first()->graphicsScene();
    where->unselectAll();
    QVector<QRectF> rects;
    for (AbstractComponent* c : offendingComponents) {
        c->setSelectionState(true);
        rects.append(boundingRectWithChildren(c));
    }
    // A window without a graphics view gets the selection alone.
    if (DiagramView* view = window->diagramView())
        view->ensureVisible(where, rects);
}
