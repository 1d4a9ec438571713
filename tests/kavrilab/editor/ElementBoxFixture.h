#pragma once

#include "EditorTest.h"

#include "editor/ElementBoxWidget.h"
#include "editor/GraphicsView.h"

#include <QListWidgetItem>
#include <QString>

#include <memory>

// An editor test with an element box over the diagram and a view that shows the scenes the test
// picks.
class ElementBoxFixture : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the scene to the box and lets the box follow.
    void showInBox(GraphicsScene* scene);
    // The first item with the kind key (and, for elements, the type) in any category list; null
    // when there is none.
    QListWidgetItem* paletteItem(QString const& key, int type = -1) const;

    std::unique_ptr<GraphicsView> shownView;
    std::unique_ptr<ElementBoxWidget> box;
};
