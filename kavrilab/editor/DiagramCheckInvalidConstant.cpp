/*
 * Reports the first database constant in the scene tree that is nested or does not match the
 * target, at most one per run.
 */
#include "DiagramCheckInvalidConstant.h"

#include "GraphicsScene.h"

#include "items/Constant.h"

#include <QCoreApplication>

QString DiagramCheckInvalidConstant::message() const
{
    return QCoreApplication::translate("MainWindow", "Недопустимая константа.");
}

void DiagramCheckInvalidConstant::findComponents()
{
    for (GraphicsScene const* s : scene->sceneTree()) {
        bool const nested = s->ownerComposite() != nullptr;
        // The scene lists constants only among its components with pins, in collection order.
        for (AbstractComponentWithPins* c : s->componentsWithPins()) {
            auto* constant = qgraphicsitem_cast<Constant*>(c);
            // The cast gives null for other components, so that test comes first; `isFromDb`
            // guards both remaining conditions, which lets typed-in constants pass in nested
            // scenes.
            if (constant && constant->isFromDb() && (nested || constant->isInvalidForTarget())) {
                offendingComponents.append(constant);
                return;
            }
        }
    }
}
