#include "ElementBoxFixture.h"

#include <QListWidget>

void ElementBoxFixture::SetUp()
{
    EditorTest::SetUp();
    box = std::make_unique<ElementBoxWidget>(
        diagram.get(), [this] { return shownScene.get(); }, nullptr);
    pumpUpdatePass();
}

void ElementBoxFixture::TearDown()
{
    box.reset();
    EditorTest::TearDown();
}

void ElementBoxFixture::showInBox(GraphicsScene* scene)
{
    shownScene.set(scene);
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
