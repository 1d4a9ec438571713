#pragma once

#include "EditorTest.h"

#include "cells/ValueCell.h"
#include "editor/ElementBoxWidget.h"

#include <QListWidgetItem>
#include <QString>

#include <memory>

// An editor test with an element box over the diagram; the scene the box takes as shown is set
// by the test.
class ElementBoxFixture : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the scene to the box and lets the box follow.
    void showInBox(GraphicsScene* scene);
    // The first item with the kind key (and, for elements, the type) in any category list; null
    // when there is none.
    QListWidgetItem* paletteItem(QString const& key, int type = -1) const;

    Cells::ValueCell<GraphicsScene*> shownScene{nullptr};
    std::unique_ptr<ElementBoxWidget> box;
};
