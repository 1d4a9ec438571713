#pragma once

#include "DiagramCheckAbstract.h"

#include <QVector>

class AbstractComponent;
class GraphicsScene;

// A check whose finding is a list of components of one scene, which `show` selects and brings
// into view.
class DiagramCheckAbstractShowComponents : public DiagramCheckAbstract {
public:
    // `scene` is the diagram's top-level scene; it is not owned.
    explicit DiagramCheckAbstractShowComponents(GraphicsScene* scene);

    // Empties the list, lets `findComponents` fill it, and passes when it stays empty.
    bool check() override;
    // Makes the listed components the only selected ones of their scene and asks the window's view
    // to show that scene with them in sight. Nothing happens without a finding.
    void show(EditorWindow* window) override;

protected:
    // Fills `offendingComponents` with the first finding, all of one scene; leaves it empty when
    // there is none.
    virtual void findComponents() = 0;

    QVector<AbstractComponent*> offendingComponents;
    GraphicsScene* const scene;
};
