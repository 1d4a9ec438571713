/*
 * Asks the net data of one scene after another for a wire of a net with conflicting sources, and
 * takes the finding from the first scene that has one.
 */
#include "DiagramCheckNetSourceConflict.h"

#include "EditorNetData.h"
#include "GraphicsScene.h"

#include "items/AbstractWire.h"

#include <QCoreApplication>

QString DiagramCheckNetSourceConflict::message() const
{
    return QCoreApplication::translate("MainWindow", "Сеть подключена более чем к одному выходу.");
}

void DiagramCheckNetSourceConflict::findComponents()
{
    for (GraphicsScene const* s : scene->sceneTree()) {
        if (AbstractWire* wire = s->netData()->firstSourceConflictWire()) {
            offendingComponents = wire->netLabels();
            return;
        }
    }
}
