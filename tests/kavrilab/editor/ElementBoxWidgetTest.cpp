// The element box: its categories and items, how they follow the shown scene, the diagram's idle
// state and the layout settings, the kfb file categories, and the icons behind every item.

#include "ElementBoxFixture.h"

#include "CaseName.h"

#include "editor/ElementBoxWidgetCategory.h"
#include "editor/ElementBoxWidgetCategoryList.h"
#include "editor/ElementTypeInfo.h"
#include "kfd/KfdFileIO.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QIcon>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <ostream>

namespace {

class ElementBoxWidgetTest : public ElementBoxFixture {
protected:
    // Takes direct children only, in the order the box holds them. The tests use the index in this
    // list as the category's number: 12 is the recent files and 13 the favourites.
    QList<ElementBoxWidget::Category*> categories() const
    {
        return box->widget()->findChildren<ElementBoxWidget::Category*>(QString(),
                                                                        Qt::FindDirectChildrenOnly);
    }

    // The kind keys of the visible items of the list, in order; elements as their type numbers.
    static QStringList visibleKeys(QListWidget const* list)
    {
        QStringList keys;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem const* item = list->item(row);
            if (item->isHidden())
                continue;
            QString const key = item->data(Qt::UserRole).toString();
            keys << (key == "element" ? QString::number(item->data(Qt::UserRole + 1).toInt()) : key);
        }
        return keys;
    }

    // Sends the enter event and then the drop, as a real drag would. Both events point at the
    // local data, which is enough because sendEvent returns only after the event is handled.
    void dropFiles(QList<QUrl> const& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        // The enter is accepted even for files that the drop then ignores, such as a .kfd file.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
    }

    // Returns the settings cell itself, so a test can read what the box wrote and set what the box
    // is to follow.
    static Settings::Cell<QStringList>& favorites()
    {
        return Settings::instance()->BlockBox.FavoriteKfbFilePaths;
    }
};

TEST_F(ElementBoxWidgetTest, CategoriesHoldTheirItemsInPaletteOrder)
{
    QList<ElementBoxWidget::Category*> const all = categories();
    // One category for constants and registers, the nine from elementBoxCategories, then labels,
    // composites, recent files and favourites. Index 1 here is therefore index 0 of that table.
    ASSERT_EQ(all.size(), 14);
    QStringList titles;
    for (ElementBoxWidget::Category* category : all)
        titles << category->text();
    EXPECT_EQ(titles,
              (QStringList{"Константы и регистры", "Логические операции", "Побитовые логические операции",
                           "Операции сравнения", "Арифметические операции", "Триггеры",
                           "Таймеры и генераторы", "Счетчики и детекторы", "Конвертеры", "Коммутаторы",
                           "Элементы оформления", "Составные блоки", "Последние", "Избранные"}));
    EXPECT_EQ(visibleKeys(all[0]->list()), (QStringList{"reg-out", "const", "reg-in"}));
    EXPECT_EQ(visibleKeys(all[1]->list()), (QStringList{"16", "3", "4", "8"}));
    EXPECT_EQ(visibleKeys(all[4]->list()), (QStringList{"10", "11", "7", "46"}));
    EXPECT_EQ(visibleKeys(all[9]->list()), (QStringList{"37", "39", "41", "38", "40", "42"}));
    EXPECT_EQ(visibleKeys(all[10]->list()), QStringList{"label"});
    EXPECT_EQ(visibleKeys(all[11]->list()), QStringList{"composite"});
    // These are the three types that the category table leaves out.
    for (int type : {6, 9, 54})
        EXPECT_EQ(paletteItem("element", type), nullptr) << type;
    EXPECT_TRUE(all[12]->isHidden());
    EXPECT_TRUE(all[13]->isHidden());
    // The two hidden categories are counted here as well.
    EXPECT_EQ(box->categoryLists().size(), 14);
}

TEST_F(ElementBoxWidgetTest, FirstCategoryFollowsTheShownLevel)
{
    // The same category object is read at both levels: its title and the visible items change,
    // while the items of the other level are only hidden or absent from visibleKeys.
    ElementBoxWidget::Category* first = categories().value(0);
    GraphicsScene* inner = addComposite(scene(), 0, 0, "inner")->innerScene();

    showInBox(inner);
    EXPECT_EQ(first->text(), "Константы, входы и выходы");
    EXPECT_EQ(visibleKeys(first->list()), (QStringList{"comp-out", "const", "comp-in"}));

    showInBox(scene());
    EXPECT_EQ(first->text(), "Константы и регистры");
    EXPECT_EQ(visibleKeys(first->list()), (QStringList{"reg-out", "const", "reg-in"}));
}

TEST_F(ElementBoxWidgetTest, IconModeShowsIconsWithTextsInToolTips)
{
    // The item pointers are taken once and read again after the settings change, so the items have
    // to be updated in place. Rebuilding the lists would leave both pointers dangling.
    QListWidgetItem* reg = paletteItem("reg-in");
    QListWidgetItem* division = paletteItem("element", 46);
    EXPECT_EQ(reg->listWidget()->viewMode(), QListView::IconMode);
    EXPECT_EQ(reg->listWidget()->iconSize(), QSize(48, 48));
    EXPECT_TRUE(reg->text().isEmpty());
    EXPECT_EQ(reg->toolTip(), "Регистр чтения");
    EXPECT_TRUE(division->text().isEmpty());
    EXPECT_EQ(division->toolTip(), ElementTypeInfo::description(46));
    EXPECT_FALSE(reg->icon().isNull());

    // One update pass covers both settings.
    Settings::instance()->BlockBox.IconMode.set(false);
    Settings::instance()->BlockBox.IconSize.set(24);
    pumpUpdatePass();
    EXPECT_EQ(reg->listWidget()->viewMode(), QListView::ListMode);
    EXPECT_EQ(reg->listWidget()->iconSize(), QSize(24, 24));
    EXPECT_EQ(reg->text(), "Регистр чтения");
    EXPECT_EQ(division->text(), "Деление (X / Y)");
}

TEST_F(ElementBoxWidgetTest, ItemsCanBeDraggedOnlyWhileTheDiagramIsIdle)
{
    QListWidget* list = paletteItem("const")->listWidget();
    EXPECT_TRUE(list->dragEnabled());
    simulation->running.set(true);
    pumpUpdatePass();
    EXPECT_FALSE(list->dragEnabled());
    // A change of the view mode keeps the list from being dragged.
    Settings::instance()->BlockBox.IconMode.set(false);
    pumpUpdatePass();
    EXPECT_FALSE(list->dragEnabled());
    simulation->running.set(false);
    pumpUpdatePass();
    // QListView sets its own drag flag when the view mode changes, and list mode turns it off. The
    // box therefore has to turn dragging on again once the diagram is idle.
    EXPECT_TRUE(list->dragEnabled());
}

TEST_F(ElementBoxWidgetTest, AtMostOneItemIsCurrentInThePalette)
{
    QListWidgetItem* label = paletteItem("label");
    QListWidgetItem* element = paletteItem("element", 3);
    label->listWidget()->setCurrentItem(label);
    EXPECT_EQ(box->currentItem(), label);
    // Each category has a list with a current item of its own. Choosing in one must clear the
    // others, or currentItem would have more than one candidate.
    element->listWidget()->setCurrentItem(element);
    EXPECT_EQ(label->listWidget()->currentItem(), nullptr);
    EXPECT_EQ(box->currentItem(), element);
}

TEST_F(ElementBoxWidgetTest, CollapsingFollowsHeaderPressesAndTheGivenIndices)
{
    QList<ElementBoxWidget::Category*> const all = categories();
    EXPECT_TRUE(box->collapsedCategories().isEmpty());
    // 20 and -1 name no category and are ignored, while 13 is valid but hidden.
    box->setCollapsedCategories({2, 20, -1, 13});
    // The hidden favourites header is never listed, even with its list collapsed.
    EXPECT_EQ(box->collapsedCategories(), QList<int>{2});
    EXPECT_FALSE(all[13]->isExpanded());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The same press works both ways: category 2 was collapsed and opens, category 3 was open and
    // collapses, which leaves 3 as the only one listed.
    QApplication::sendEvent(all[2], &press);
    QApplication::sendEvent(all[3], &press);
    EXPECT_EQ(box->collapsedCategories(), QList<int>{3});
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // Only the left button toggles. The right press must leave the header neither switched nor
    // drawn as pressed.
    QApplication::sendEvent(all[3], &right);
    EXPECT_EQ(box->collapsedCategories(), QList<int>{3});
    EXPECT_FALSE(all[3]->isDown());

    box->collapseAll();
    // Fourteen categories less the two hidden ones, whose lists collapse without being counted.
    EXPECT_EQ(box->collapsedCategories().size(), 12);
    box->expandAll();
    EXPECT_TRUE(box->collapsedCategories().isEmpty());
    // expandAll reaches hidden categories too: this one had been collapsed by the call with 13.
    EXPECT_TRUE(all[13]->isExpanded());
}

TEST_F(ElementBoxWidgetTest, KfbFileItemsAreNamedAfterTheirCompositeOrTheirFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Diagram block;
    addComposite(block.scene(), 0, 0, "Pump");
    QString const pump = dir.filePath("pump.kfb");
    KfdFileIO::write(pump, block.toByteArray());
    // Only pump.kfb exists, and it gives the name of its composite. Valve.KFB can't be read and
    // falls back to its file name without the suffix, which is matched regardless of case.
    // notes.txt has another suffix and keeps its full name.
    favorites().set({pump, dir.filePath("Valve.KFB"), dir.filePath("notes.txt")});
    pumpUpdatePass();

    QListWidget* list = categories()[13]->list();
    ASSERT_EQ(list->count(), 3);
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
        EXPECT_EQ(list->item(row)->data(Qt::UserRole).toString(), "composite-favorite");
        // For these items the second role holds the position in the settings list, where an
        // element has its type.
        EXPECT_EQ(list->item(row)->data(Qt::UserRole + 1).toInt(), row);
    }
    // Kfb items keep their text in icon mode.
    EXPECT_EQ(texts, (QStringList{"Pump", "Valve", "notes.txt"}));
    EXPECT_EQ(list->item(0)->toolTip(), pump);
}

TEST_F(ElementBoxWidgetTest, DroppedKfbFileBecomesAFavorite)
{
    QString const first = "/data/blocks/a.kfb";
    dropFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile("/data/blocks/b.kfb")});
    dropFiles({QUrl::fromLocalFile(first)});
    dropFiles({QUrl::fromLocalFile("/data/blocks/plan.kfd")});
    // The first drop adds only the first of its two files, the second adds the same path again, as
    // repeats are kept, and the third adds nothing because a .kfd file is no block file.
    EXPECT_EQ(favorites().get(), (QStringList{first, first}));
    pumpUpdatePass();
    EXPECT_EQ(categories()[13]->list()->count(), 2);
    EXPECT_FALSE(categories()[13]->isHidden());
    EXPECT_FALSE(categories()[13]->list()->isHidden());
}

// Whether each kfb file category shows, header and list alike, with the lists it is given.
struct KfbCategoryCase {
    char const* name;
    QStringList recent;
    QStringList favorite;
    bool recentShown;
    bool favoriteShown;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message instead of its raw bytes.
void PrintTo(KfbCategoryCase const& row, std::ostream* out)
{
    *out << row.name;
}

class KfbCategoryShown : public ElementBoxWidgetTest, public ::testing::WithParamInterface<KfbCategoryCase> {};

// Header and list are separate widgets, so each is checked on its own: a list left visible under a
// hidden header would otherwise go unnoticed.
TEST_P(KfbCategoryShown, WhileItListsAFile)
{
    KfbCategoryCase const& row = GetParam();
    Settings::BlockBoxGroup& group = Settings::instance()->BlockBox;
    group.RecentKfbFilePaths.set(row.recent);
    group.FavoriteKfbFilePaths.set(row.favorite);
    pumpUpdatePass();
    QList<ElementBoxWidget::Category*> const all = categories();
    EXPECT_EQ(!all[12]->isHidden(), row.recentShown);
    EXPECT_EQ(!all[12]->list()->isHidden(), row.recentShown);
    EXPECT_EQ(!all[13]->isHidden(), row.favoriteShown);
    EXPECT_EQ(!all[13]->list()->isHidden(), row.favoriteShown);

    // Emptied again, both are hidden again.
    group.RecentKfbFilePaths.set(QStringList());
    group.FavoriteKfbFilePaths.set(QStringList());
    pumpUpdatePass();
    for (ElementBoxWidget::Category* category : {all[12], all[13]}) {
        EXPECT_TRUE(category->isHidden()) << category->text().toStdString();
        EXPECT_TRUE(category->list()->isHidden()) << category->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KfbCategoryShown,
    ::testing::Values(KfbCategoryCase{"Neither", {}, {}, false, false},
                      KfbCategoryCase{"RecentOnly", {"/data/a.kfb"}, {}, true, false},
                      KfbCategoryCase{"FavoriteOnly", {}, {"/data/a.kfb"}, false, true},
                      KfbCategoryCase{"Both", {"/data/a.kfb"}, {"/data/b.kfb", "/data/c.kfb"}, true, true}),
    ByCaseName());

// Expanding and collapsing never shows a list without its header: a hidden category only keeps the
// state for when it shows, and the collapsed ones are listed only while their header shows.
TEST_F(ElementBoxWidgetTest, HiddenCategoriesKeepTheirStateForWhenTheyShow)
{
    QList<ElementBoxWidget::Category*> const all = categories();
    box->expandAll();
    EXPECT_TRUE(all[12]->list()->isHidden());
    EXPECT_TRUE(all[13]->list()->isHidden());

    // The state is taken in but not reported while the header is hidden. Once a file makes the
    // category show, its list stays closed and 12 appears among the collapsed ones.
    box->setCollapsedCategories({12});
    EXPECT_TRUE(box->collapsedCategories().isEmpty());
    Settings::instance()->BlockBox.RecentKfbFilePaths.set({"/data/a.kfb"});
    pumpUpdatePass();
    EXPECT_FALSE(all[12]->isHidden());
    EXPECT_TRUE(all[12]->list()->isHidden());
    EXPECT_EQ(box->collapsedCategories(), QList<int>{12});

    box->expandAll();
    EXPECT_FALSE(all[12]->list()->isHidden());
    EXPECT_TRUE(all[13]->list()->isHidden());
    box->collapseAll();
    // 13 is absent because its header is still hidden, though its list is hidden like the others.
    EXPECT_EQ(box->collapsedCategories(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (ElementBoxWidget::Category* category : all)
        EXPECT_TRUE(category->list()->isHidden()) << category->text().toStdString();
}

// "Удалить" removes the favourite under the pointer, and is offered only over the favourites list
// while that list is on view: collapsed, it keeps a geometry of its own over the other categories.
TEST_F(ElementBoxWidgetTest, RemoveIsOfferedOnlyOverAShownFavourite)
{
    favorites().set({"/data/a.kfb", "/data/b.kfb", "/data/c.kfb"});
    // The positions below come from the real layout, so the box has to be shown, and tall enough
    // for the lists to lie one below the other in view.
    box->resize(300, 4000);
    box->show();
    pumpUpdatePass();
    QListWidget* favoriteList = categories()[13]->list();
    QStringList const common{"Развернуть всё", "Свернуть всё", "-", "-"};
    auto menuAt = [this](QPoint const& global, QString const& trigger = QString()) {
        // The answer is prepared before the event goes out, because the menu opens while sendEvent
        // is still running.
        Answer<QStringList> const entries = answerNextPopupMenu(trigger);
        QPoint const local = box->viewport()->mapFromGlobal(global);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, global);
        QApplication::sendEvent(box->viewport(), &event);
        return entries->value();
    };
    // A point over the first categories, far from the favourites when everything is expanded. With
    // all collapsed it is where the stale geometry of the hidden list could be hit by mistake.
    QPoint const nearTheTop = box->viewport()->mapToGlobal(QPoint(20, 10));

    box->collapseAll();
    // Lets the layout settle before visibility and positions are read.
    QApplication::processEvents();
    ASSERT_FALSE(favoriteList->isVisible());
    EXPECT_EQ(menuAt(nearTheTop), common);

    box->expandAll();
    QApplication::processEvents();
    ASSERT_TRUE(favoriteList->isVisible());
    // The centre of the second favourite, converted to screen coordinates. Removing there must
    // take out b.kfb and leave its neighbours a.kfb and c.kfb in order.
    QPoint const shownSecond =
        favoriteList->viewport()->mapToGlobal(favoriteList->visualItemRect(favoriteList->item(1)).center());
    EXPECT_EQ(menuAt(nearTheTop), common);
    EXPECT_EQ(menuAt(shownSecond, "Удалить"), common + QStringList({"-", "Удалить"}));
    EXPECT_EQ(favorites().get(), (QStringList{"/data/a.kfb", "/data/c.kfb"}));
}

TEST(ElementBoxCategoryList, ListIsAsHighAsItsItemsAndEmptyOnePixelHigh)
{
    ElementBoxWidget::Category::List empty;
    ElementBoxWidget::Category::List filled;
    // Constructing the item with the list as its parent inserts it there, and the list deletes it.
    new QListWidgetItem(ElementBoxWidget::paletteIcon("label"), QString(), &filled);
    for (ElementBoxWidget::Category::List* list : {&empty, &filled}) {
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(48, 48));
        // Starts both lists far too high, so that the final heights can only come from their
        // contents: 1 for the empty list, and more than one icon but less than 600 for the filled
        // one.
        list->resize(300, 600);
        list->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(empty.height(), 1);
    EXPECT_GT(filled.height(), 48);
    EXPECT_LT(filled.height(), 600);
}

TEST(ElementBoxIcons, EveryPaletteIconIsCompiledIn)
{
    QStringList names{"reg-out", "comp-out", "const", "reg-in", "comp-in", "label", "composite"};
    // Icons of elements are named by the type as four upper-case hexadecimal digits: 46 is 2e in
    // base 16, padded to 002e and raised to 002E.
    for (unsigned short type : ElementTypeInfo::typeIds())
        names << QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0')).toUpper();
    // Makes sure that the names have the intended form before the icons are looked up by them.
    ASSERT_TRUE(names.contains("002E"));
    for (QString const& name : names) {
        QIcon const icon = ElementBoxWidget::paletteIcon(name);
        EXPECT_FALSE(icon.pixmap(48, 48).isNull()) << name.toStdString();
    }
    // An unknown name gives a null pixmap, which shows that the check in the loop can fail.
    EXPECT_TRUE(ElementBoxWidget::paletteIcon("none").pixmap(48, 48).isNull());
}

} // namespace
