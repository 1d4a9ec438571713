/*
 * Builds an element box over the test's diagram and a view without a scene, and runs pending
 * updates after each change, so the box has caught up before a test reads it. Teardown goes
 * backwards, because the box was given pointers to the view and the diagram.
 */
#include "ElementBoxFixture.h"

#include <QListWidget>

void ElementBoxFixture::SetUp()
{
    EditorTest::SetUp();
    shownView = std::make_unique<GraphicsView>(nullptr);
    box = std::make_unique<ElementBoxWidget>(diagram.get(), shownView.get(), nullptr);
    pumpUpdatePass();
}

void ElementBoxFixture::TearDown()
{
    box.reset();
    shownView.reset();
    EditorTest::TearDown();
}

void ElementBoxFixture::showInBox(GraphicsScene* scene)
{
    shownView->showScene(scene);
    pumpUpdatePass();
}

QListWidgetItem* ElementBoxFixture::paletteItem(QString const& key, int type) const
{
    for (QListWidget* list : box->categoryLists()) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(Qt::UserRole).toString() == key &&
                (type < 0 || item->data(Qt::UserRole + 1).toInt() == type))
                return item;
        }
    }
    return nullptr;
}
