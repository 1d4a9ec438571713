/*
 * Builds the palette column once, in the constructor, and leaves what can change later to
 * functions registered with `actions`. Those functions read the settings, the idle state and the
 * shown scene, and write titles, item texts, icon sizes and visibility back to the widgets. Each
 * category is a header button with its list right below it in one layout, and its position in
 * `categories` is its index for saving the collapsed state. Dropping a kfb file or deleting a
 * favourite changes only the setting; the registered fill function then rebuilds the list from it.
 */
#include "ElementBoxWidget.h"

#include "Diagram.h"
#include "ElementBoxCategory.h"
#include "ElementBoxWidgetCategory.h"
#include "ElementBoxWidgetCategoryList.h"
#include "ElementTypeInfo.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"

#include "settings/Settings.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString elementBoxTranslated(char const* text)
{
    return QCoreApplication::translate("ElementBox", text);
}

QStringList elementBoxRecentPaths(Diagram const* diagram)
{
    return diagram->settings()->BlockBox.RecentKfbFilePaths.get();
}

QStringList elementBoxFavoritePaths(Diagram const* diagram)
{
    return diagram->settings()->BlockBox.FavoriteKfbFilePaths.get();
}

} // namespace

// Resources of a static library are registered by hand; outside any namespace, as the macro's
// declaration needs.
static void elementBoxInitResources()
{
    Q_INIT_RESOURCE(toolbox);
}

QIcon ElementBoxWidget::paletteIcon(QString const& name)
{
    // The static's initializer registers the resources once, before the first icon path is looked
    // up; the comma expression merely gives it a value to hold.
    static bool const registered = (elementBoxInitResources(), true);
    static_cast<void>(registered);
    return QIcon(QStringLiteral(":/images/toolbox/%1.ico").arg(name));
}

ElementBoxWidget::ElementBoxWidget(Diagram* diagram, GraphicsView* view, QWidget* parent)
    : QScrollArea(parent)
    , diagram(diagram)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The order of these calls fixes the category indices: terminals 0, the nine table categories
    // 1 to 9, label 10, composite 11, recent 12, favourites 13. Inserting a category shifts the
    // later ones, and with them the meaning of indices taken from collapsedCategories().
    appendTerminalCategory(layout, view);
    for (ElementBoxCategory const& record : elementBoxCategories()) {
        Category* category = appendCategory(layout, record.title);
        for (unsigned short type : record.typeIds)
            appendItemElement(category, type);
    }
    appendItem(appendCategory(layout, QT_TRANSLATE_NOOP("ElementBox", "Элементы оформления")), "label",
               QT_TRANSLATE_NOOP("ElementBox", "Надпись"));
    appendItem(appendCategory(layout, QT_TRANSLATE_NOOP("ElementBox", "Составные блоки")), "composite",
               QT_TRANSLATE_NOOP("ElementBox", "Составной блок"));
    appendKfbFileCategory(layout, QT_TRANSLATE_NOOP("ElementBox", "Последние"),
                          QStringLiteral("composite-recent"), elementBoxRecentPaths);
    // Kept because favoriteAt() and the context menu need this one list.
    favorites = appendKfbFileCategory(layout, QT_TRANSLATE_NOOP("ElementBox", "Избранные"),
                                      QStringLiteral("composite-favorite"), elementBoxFavoritePaths);
    layout->addStretch();

    // Headers and lists were created without a parent; setLayout() makes them children of
    // `contents`. The layout has to be set before setWidget(), or the contents would stay
    // invisible.
    auto* contents = new QWidget(this);
    contents->setLayout(layout);
    setWidget(contents);
    setWidgetResizable(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAcceptDrops(true);
}

void ElementBoxWidget::appendTerminalCategory(QVBoxLayout* layout, GraphicsView* view)
{
    // Asks the view for its scene on each call instead of capturing the scene, so the answer
    // follows a switch to another one. No scene counts as the top level.
    auto const insideComposite = [view] {
        GraphicsScene* scene = view->diagramScene();
        return scene && scene->ownerComposite();
    };
    Category* category = appendCategory(layout, [insideComposite] {
        return insideComposite()
                   ? elementBoxTranslated(QT_TRANSLATE_NOOP("ElementBox", "Константы, входы и выходы"))
                   : elementBoxTranslated(QT_TRANSLATE_NOOP("ElementBox", "Константы и регистры"));
    });
    // Both sets of terminals are created up front, in display order, and only their visibility
    // changes later.
    QListWidgetItem* regOut =
        appendItem(category, "reg-out", QT_TRANSLATE_NOOP("ElementBox", "Регистр записи"));
    QListWidgetItem* compOut =
        appendItem(category, "comp-out", QT_TRANSLATE_NOOP("ElementBox", "Внешний выход составного блока"));
    appendItem(category, "const", QT_TRANSLATE_NOOP("ElementBox", "Установка значения / константа"));
    QListWidgetItem* regIn =
        appendItem(category, "reg-in", QT_TRANSLATE_NOOP("ElementBox", "Регистр чтения"));
    QListWidgetItem* compIn =
        appendItem(category, "comp-in", QT_TRANSLATE_NOOP("ElementBox", "Внешний вход составного блока"));
    // Inside a composite reg-in and reg-out are hidden while comp-in and comp-out show; at the top
    // level it is the reverse. The constant has no such rule and stays in both.
    actions.registerAction([=] {
        bool const inside = insideComposite();
        for (QListWidgetItem* item : {regIn, regOut}) {
            if (item->listWidget())
                item->setHidden(inside);
        }
        for (QListWidgetItem* item : {compIn, compOut}) {
            if (item->listWidget())
                item->setHidden(!inside);
        }
    });
}

// Takes `paths` as a function, not a list, so that the setting is read inside the registered
// function and a change to it refills the category.
ElementBoxWidget::Category* ElementBoxWidget::appendKfbFileCategory(QVBoxLayout* layout, char const* title,
                                                                    QString const& key,
                                                                    QStringList (*paths)(Diagram const*))
{
    // Shown, header and list together, only while it lists a file.
    Category* category = appendCategory(layout, title);
    category->setShown(false);
    // The list must be filled before it is counted: three paths give three items and a shown
    // category, no paths hide header and list.
    actions.registerAction([this, category, key, paths] {
        category->fillWithKfbFiles(key, paths(diagram));
        category->setShown(category->list()->count() > 0);
    });
    return category;
}

ElementBoxWidget::Category* ElementBoxWidget::appendCategory(QVBoxLayout* layout,
                                                             std::function<QString()> const& title)
{
    // The last category so far becomes the new one's predecessor, so this has to come before the
    // append. The first category gets null.
    auto* category = new Category(categories.isEmpty() ? nullptr : categories.last());
    categories.append(category);
    layout->addWidget(category);
    Category::List* list = category->list();
    layout->addWidget(list);

    // The title is a function because it may depend on state, as the terminal category's does on
    // the scene.
    actions.registerAction([category, title] { category->setText(title()); });
    actions.registerAction([this, list] { list->setDragEnabled(diagram->isIdle()); });
    actions.registerAction([this, list] {
        bool const iconMode = diagram->settings()->BlockBox.IconMode.get();
        // Changing the mode resets whether the list can be dragged from.
        bool const dragEnabled = list->dragEnabled();
        list->setViewMode(iconMode ? QListView::IconMode : QListView::ListMode);
        list->setDragEnabled(dragEnabled);
    });
    actions.registerAction([this, list] {
        int const size = diagram->settings()->BlockBox.IconSize.get();
        list->setIconSize(QSize(size, size));
    });

    // Keeps one current item across the separate lists, which otherwise would each hold their own.
    connect(list, &QListWidget::currentItemChanged, this, [this, list](QListWidgetItem* current) {
        // Clearing another list emits this same signal there with a null item. Without this return
        // that list's handler would in turn clear the list just chosen.
        if (!current)
            return;
        for (Category* other : qAsConst(categories)) {
            if (other->list() != list)
                other->list()->setCurrentItem(nullptr);
        }
    });
    return category;
}

ElementBoxWidget::Category* ElementBoxWidget::appendCategory(QVBoxLayout* layout, char const* title)
{
    // Captures the pointer, not the text, so `title` must outlive the widget; the string literals
    // passed here do. Translation happens each time the title is computed.
    return appendCategory(layout, [title] { return elementBoxTranslated(title); });
}

QListWidgetItem* ElementBoxWidget::appendItem(Category* category, char const* key, char const* text)
{
    // Constructing the item with the list appends it and gives the list ownership. The text stays
    // empty until the function below sets it.
    auto* item = new QListWidgetItem(paletteIcon(QString::fromLatin1(key)), QString(), category->list());
    item->setData(Qt::UserRole, QString::fromLatin1(key));
    actions.registerAction([this, item, text] {
        QString const translated = elementBoxTranslated(text);
        // Icon mode shows no text, so the tooltip is what still names the item.
        item->setText(diagram->settings()->BlockBox.IconMode.get() ? QString() : translated);
        item->setToolTip(translated);
    });
    return item;
}

QListWidgetItem* ElementBoxWidget::appendItemElement(Category* category, unsigned short type)
{
    // Icon files are named by the type as four upper-case hexadecimal digits: type 10 gives 000A
    // and type 49 gives 0031.
    QString const iconName = QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0')).toUpper();
    auto* item = new QListWidgetItem(paletteIcon(iconName), QString(), category->list());
    item->setData(Qt::UserRole, QStringLiteral("element"));
    item->setData(Qt::UserRole + 1, static_cast<int>(type));
    actions.registerAction([this, item, type] {
        item->setText(diagram->settings()->BlockBox.IconMode.get() ? QString() : ElementTypeInfo::name(type));
        item->setToolTip(ElementTypeInfo::description(type));
    });
    return item;
}

QList<int> ElementBoxWidget::collapsedCategories() const
{
    QList<int> result;
    for (int i = 0; i < categories.size(); ++i) {
        // isHidden() tells whether the header itself was hidden, not whether the palette is on
        // screen. A file category hidden for lack of files is therefore not reported, even if it
        // is collapsed.
        if (!categories.at(i)->isHidden() && !categories.at(i)->isExpanded())
            result.append(i);
    }
    return result;
}

void ElementBoxWidget::setCollapsedCategories(QList<int> const& indices)
{
    // A hidden category can be collapsed too; it keeps the flag and appears without its list once
    // it is shown.
    for (int index : indices) {
        if (index >= 0 && index < categories.size())
            categories.at(index)->setExpanded(false);
    }
}

QSet<QListWidget*> ElementBoxWidget::categoryLists() const
{
    QSet<QListWidget*> lists;
    for (Category* category : categories)
        lists.insert(category->list());
    return lists;
}

QListWidgetItem* ElementBoxWidget::currentItem() const
{
    // Relies on the handler in appendCategory(), which clears the other lists, so the first hit is
    // the latest choice.
    for (Category* category : categories) {
        if (QListWidgetItem* item = category->list()->currentItem())
            return item;
    }
    return nullptr;
}

void ElementBoxWidget::setViewModeActions(QList<QAction*> const& actions)
{
    // Only the pointers are kept, and the menu does not take ownership either, so the actions must
    // stay alive as long as the palette can open its menu.
    viewModeActions = actions;
}

void ElementBoxWidget::setIconSizeActions(QList<QAction*> const& actions)
{
    iconSizeActions = actions;
}

void ElementBoxWidget::expandAll()
{
    // qAsConst keeps the loop from detaching the shared list. Hidden categories take the flag as
    // well, but their lists stay hidden.
    for (Category* category : qAsConst(categories))
        category->setExpanded(true);
}

void ElementBoxWidget::collapseAll()
{
    for (Category* category : qAsConst(categories))
        category->setExpanded(false);
}

void ElementBoxWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    menu.addAction(elementBoxTranslated(QT_TRANSLATE_NOOP("ElementBox", "Развернуть всё")), this,
                   &ElementBoxWidget::expandAll);
    menu.addAction(elementBoxTranslated(QT_TRANSLATE_NOOP("ElementBox", "Свернуть всё")), this,
                   &ElementBoxWidget::collapseAll);
    menu.addSeparator();
    menu.addActions(viewModeActions);
    menu.addSeparator();
    menu.addActions(iconSizeActions);

    if (QListWidgetItem* item = favoriteAt(event->globalPos())) {
        // Captures the row, not the item, because refilling the list deletes its items. The row is
        // also the index in the setting, as the list is filled with one item per path in order.
        int const row = favorites->list()->row(item);
        menu.addSeparator();
        menu.addAction(elementBoxTranslated(QT_TRANSLATE_NOOP("ElementBox", "Удалить")), this, [this, row] {
            Settings::Cell<QStringList>& setting = diagram->settings()->BlockBox.FavoriteKfbFilePaths;
            QStringList paths = setting.get();
            // The paths are read when the entry is triggered, and the row is checked against them
            // as they are then. Row 1 of a, b, c leaves a, c.
            if (row >= 0 && row < paths.size()) {
                paths.removeAt(row);
                setting.set(paths);
            }
        });
    }
    menu.exec(event->globalPos());
}

QListWidgetItem* ElementBoxWidget::favoriteAt(QPoint const& globalPosition) const
{
    // A list that was never shown keeps a geometry that no layout gave it, which lies over the
    // lists above it.
    Category::List* list = favorites->list();
    if (!list->isVisible())
        return nullptr;
    // itemAt() expects viewport coordinates, and gives null where the point lies on no item.
    QPoint const position = list->viewport()->mapFromGlobal(globalPosition);
    if (!list->viewport()->rect().contains(position))
        return nullptr;
    return list->itemAt(position);
}

void ElementBoxWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Any list of URLs is accepted here; whether it holds a usable file is decided in dropEvent().
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void ElementBoxWidget::dropEvent(QDropEvent* event)
{
    QList<QUrl> const urls = event->mimeData()->urls();
    // Only the first URL counts. toLocalFile() is empty for a URL that is not a local file, so
    // such a drop is ignored like one with another extension.
    QString const path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || !path.endsWith(QLatin1String(".kfb"), Qt::CaseInsensitive))
        return;
    Settings::Cell<QStringList>& setting = diagram->settings()->BlockBox.FavoriteKfbFilePaths;
    // Appends at the end, also when the path is already listed; rows stay aligned with the
    // setting.
    setting.set(setting.get() << path);
}
