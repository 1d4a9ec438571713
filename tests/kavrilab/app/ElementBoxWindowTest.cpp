// The element box in the main window: its recent and favourite kfb file categories show, header
// and list together, while they list a file, whatever the user expands or collapses, and the
// collapsed categories are stored in the settings in the same form as ever.

#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "CaseName.h"
#include "EventLoop.h"

#include "editor/ElementBoxWidget.h"
#include "editor/ElementBoxWidgetCategory.h"
#include "editor/ElementBoxWidgetCategoryList.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <ostream>

namespace {

constexpr int recentIndex = 12;
constexpr int favoriteIndex = 13;

class ElementBoxWindowTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        showWindow();
    }

    void showWindow()
    {
        window->resize(1000, 700);
        window->show();
        pumpUpdatePass();
    }

    QList<ElementBoxWidget::Category*> categories() const
    {
        return window->elementBox()->widget()->findChildren<ElementBoxWidget::Category*>(
            QString(), Qt::FindDirectChildrenOnly);
    }

    // A composite block file beside the test, named after nothing inside it.
    QString blockFile()
    {
        QString const path = file(QStringLiteral("block.kfb"));
        if (!QFile::exists(path))
            AppDiagrams::saveAndGate(path);
        return path;
    }

    static void dropOn(QWidget* target, QPoint const& position, QString const& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        pumpUpdatePass();
    }

    // The palette makes the file a favourite.
    void dropOnPalette(QString const& path)
    {
        QWidget* viewport = window->elementBox()->viewport();
        dropOn(viewport, viewport->rect().center(), path);
    }

    // The window inserts the block into the diagram, which makes it a recent file.
    void dropOnDiagram(QString const& path)
    {
        QWidget* view = window->centralWidget();
        dropOn(window.get(), view->mapTo(window.get(), view->rect().center()), path);
    }

    // Chooses the entry of the palette's context menu.
    void choosePaletteEntry(QString const& entry)
    {
        Answer<QStringList> const entries = answerNextPopupMenu(entry);
        QWidget* viewport = window->elementBox()->viewport();
        QPoint const local(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
        QApplication::sendEvent(viewport, &event);
        ASSERT_TRUE(entries->value().contains(entry)) << entry.toStdString();
        QApplication::processEvents();
    }

    static void pressHeader(ElementBoxWidget::Category* category)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(category, &press);
    }

    // Every category's header and list are on view exactly as `headers` and `lists` say, one
    // letter per category in palette order ('1' shown, '0' not).
    void expectOnView(char const* headers, char const* lists) const
    {
        QList<ElementBoxWidget::Category*> const all = categories();
        ASSERT_EQ(all.size(), 14);
        QString shownHeaders;
        QString shownLists;
        for (ElementBoxWidget::Category* category : all) {
            shownHeaders += category->isVisible() ? '1' : '0';
            shownLists += category->list()->isVisible() ? '1' : '0';
        }
        EXPECT_EQ(shownHeaders.toStdString(), headers);
        EXPECT_EQ(shownLists.toStdString(), lists);
    }
};

TEST_F(ElementBoxWindowTest, EmptyFileCategoriesStayHidden)
{
    expectOnView("11111111111100", "11111111111100");
}

TEST_F(ElementBoxWindowTest, DroppedBlockFileShowsTheFavouritesWithTheirHeader)
{
    dropOnPalette(blockFile());
    expectOnView("11111111111101", "11111111111101");
    ElementBoxWidget::Category* favorites = categories().value(favoriteIndex);
    EXPECT_EQ(favorites->text(), QStringLiteral("Избранные"));
    ASSERT_EQ(favorites->list()->count(), 1);
    EXPECT_EQ(favorites->list()->item(0)->text(), QStringLiteral("block"));
}

TEST_F(ElementBoxWindowTest, InsertedBlockFileShowsTheRecentWithTheirHeader)
{
    dropOnDiagram(blockFile());
    ASSERT_EQ(Settings::instance()->BlockBox.RecentKfbFilePaths.get(), QStringList{blockFile()});
    expectOnView("11111111111110", "11111111111110");
    ElementBoxWidget::Category* recent = categories().value(recentIndex);
    EXPECT_EQ(recent->text(), QStringLiteral("Последние"));
    ASSERT_EQ(recent->list()->count(), 1);
    EXPECT_EQ(recent->list()->item(0)->toolTip(), blockFile());
}

struct ExpandCase {
    char const* name;
    bool recent;
    bool favorite;
    char const* headers;
};

void PrintTo(ExpandCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ExpandAndCollapseAll : public ElementBoxWindowTest, public ::testing::WithParamInterface<ExpandCase> {};

// "Свернуть всё" hides every list and keeps the headers; "Развернуть всё" shows the list of
// exactly the categories whose header shows.
TEST_P(ExpandAndCollapseAll, NeverShowAListWithoutItsHeader)
{
    ExpandCase const& row = GetParam();
    Settings::BlockBoxGroup& group = Settings::instance()->BlockBox;
    if (row.recent)
        group.RecentKfbFilePaths.set({blockFile()});
    if (row.favorite)
        group.FavoriteKfbFilePaths.set({blockFile()});
    pumpUpdatePass();

    choosePaletteEntry(QStringLiteral("Свернуть всё"));
    expectOnView(row.headers, "00000000000000");
    choosePaletteEntry(QStringLiteral("Развернуть всё"));
    expectOnView(row.headers, row.headers);
    choosePaletteEntry(QStringLiteral("Свернуть всё"));
    expectOnView(row.headers, "00000000000000");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExpandAndCollapseAll,
    ::testing::Values(ExpandCase{"NoFiles", false, false, "11111111111100"},
                      ExpandCase{"RecentFiles", true, false, "11111111111110"},
                      ExpandCase{"FavouriteFiles", false, true, "11111111111101"},
                      ExpandCase{"Both", true, true, "11111111111111"}),
    ByCaseName());

// The setting stays the list of collapsed category indices, the file categories included while
// they show, and a new window opens them collapsed again.
TEST_F(ElementBoxWindowTest, CollapsedCategoriesAreStoredAsIndices)
{
    Settings* settings = Settings::instance();
    settings->BlockBox.RecentKfbFilePaths.set({blockFile()});
    settings->BlockBox.FavoriteKfbFilePaths.set({blockFile()});
    pumpUpdatePass();
    pressHeader(categories().value(2));
    pressHeader(categories().value(favoriteIndex));
    ASSERT_TRUE(window->close());
    QJsonObject const box = settings->document().value(QStringLiteral("BlockBox")).toObject();
    EXPECT_EQ(box.value(QStringLiteral("CollapsedCategories")), QJsonValue(QJsonArray{2, favoriteIndex}));

    openWindow(AppDiagrams::simulatorTarget);
    showWindow();
    expectOnView("11111111111111", "11011111111110");
    EXPECT_EQ(window->elementBox()->collapsedCategories(), (QList<int>{2, favoriteIndex}));
}

// A category collapsed while it showed stays collapsed when it shows again in a later window.
TEST_F(ElementBoxWindowTest, AFileCategoryShownLaterComesCollapsedAsStored)
{
    Settings::instance()->BlockBox.CollapsedCategories.set({recentIndex});
    openWindow(AppDiagrams::simulatorTarget);
    showWindow();
    expectOnView("11111111111100", "11111111111100");
    dropOnDiagram(blockFile());
    expectOnView("11111111111110", "11111111111100");
    EXPECT_EQ(window->elementBox()->collapsedCategories(), QList<int>{recentIndex});
}

} // namespace
