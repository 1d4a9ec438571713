#pragma once

#include "DiagramCheckAbstract.h"

#include <QList>

class Composite;
class GraphicsScene;

// Two composite blocks anywhere in the diagram with one name and different insides; the name
// then no longer tells which inside is meant. `show` lets the window compare the two.
class DiagramCheckCompositeConflict : public DiagramCheckAbstract {
public:
    // `scene` is the diagram's top-level scene; it is not owned.
    explicit DiagramCheckCompositeConflict(GraphicsScene* scene);

    bool check() override;
    QString message() const override;
    // Hands the composite met first with the name, then the other, to the window's comparison.
    // Nothing happens without a finding.
    void show(EditorWindow* window) override;

private:
    GraphicsScene* const scene;
    QList<Composite*> composites;
};
