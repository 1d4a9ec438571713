/*
 * Searches the scene tree for two composite blocks that share a title but differ in
 * `contentsHash`. The search stops at the first such pair, which stays in `composites` for `show`
 * to pass on.
 */
#include "DiagramCheckCompositeConflict.h"

#include "EditorWindow.h"
#include "GraphicsScene.h"

#include "items/Composite.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

DiagramCheckCompositeConflict::DiagramCheckCompositeConflict(GraphicsScene* scene)
    : scene(scene)
{
}

bool DiagramCheckCompositeConflict::check()
{
    composites.clear();
    QHash<QString, Composite*> firstOfName;
    for (GraphicsScene const* s : scene->sceneTree()) {
        for (Composite* composite : s->compositeItems()) {
            QString const name = composite->titleText();
            auto const found = firstOfName.constFind(name);
            if (found == firstOfName.constEnd()) {
                firstOfName.insert(name, composite);
                continue;
            }
            // Comparing with the first block of the name is enough, since equality carries over:
            // with hashes A, A, B the second block passes and the third is paired with the first.
            // Copies with equal hashes are no conflict.
            if ((*found)->contentsHash() != composite->contentsHash()) {
                composites = {*found, composite};
                return false;
            }
        }
    }
    return true;
}

QString DiagramCheckCompositeConflict::message() const
{
    return QCoreApplication::translate("MainWindow", "На диаграмме присутствуют составные блоки с одинаковым "
                                                     "именем, но разным содержимым.");
}

void DiagramCheckCompositeConflict::show(EditorWindow* window)
{
    // As with the other checks, nothing to present without a finding; the comparison needs two.
    if (composites.isEmpty())
        return;
    window->showDifferentComposites(composites);
}
