/*
 * A tree that shows published texts under paths of names. Each widget enters itself in a shared
 * list while it lives, and publishing walks that list, adding tree items as names first appear.
 * Column layout and expanded branches go to QSettings on destruction; the layout returns in the
 * constructor, the expansion item by item as paths are published.
 */
#include "SMonWidget.h"

#include <QHeaderView>
#include <QSettings>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace SMon {

namespace {

// The monitor trees that exist now.
std::vector<Widget*>& liveWidgets()
{
    static std::vector<Widget*> widgets;
    return widgets;
}

constexpr QLatin1String monitorGroup("SMon");
constexpr QLatin1String monitorHeaderStateKey("HeaderState");
constexpr QLatin1String monitorExpandedKey("Expanded");

QTreeWidgetItem* childNamed(QTreeWidgetItem* item, QString const& name)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name)
            return item->child(i);
    }
    return nullptr;
}

} // namespace

Widget::Widget(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    setAlternatingRowColors(true);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(true);
    QSettings settings;
    settings.beginGroup(monitorGroup);
    header()->restoreState(settings.value(monitorHeaderStateKey).toByteArray());
    liveWidgets().push_back(this);
}

// The items and the header belong to the base class and still exist while this body runs, so their
// state can be read.
Widget::~Widget()
{
    std::vector<Widget*>& widgets = liveWidgets();
    widgets.erase(std::remove(widgets.begin(), widgets.end(), this), widgets.end());
    QSettings settings;
    settings.beginGroup(monitorGroup);
    settings.setValue(monitorHeaderStateKey, header()->saveState());
    // Removes the whole stored subtree first, or branches collapsed since would come back
    // expanded.
    settings.remove(monitorExpandedKey);
    storeExpanded(settings, invisibleRootItem());
}

void Widget::publish(QStringList const& path, QString const& text)
{
    for (Widget* widget : liveWidgets())
        widget->showValue(path, text);
}

void Widget::showValue(QStringList const& path, QString const& text)
{
    QSettings const settings;
    QTreeWidgetItem* item = invisibleRootItem();
    for (QString const& name : path) {
        QTreeWidgetItem* child = childNamed(item, name);
        if (!child) {
            child = new QTreeWidgetItem(item, QStringList{name});
            // An item "b" under "a" is looked up as "SMon/Expanded/a/b"; the key's presence alone
            // marks it expanded.
            if (settings.contains(QString(monitorGroup) + QLatin1Char('/') + monitorExpandedKey + itemPath(child)))
                child->setExpanded(true);
        }
        item = child;
    }
    item->setText(1, text);
}

QString Widget::itemPath(QTreeWidgetItem const* item) const
{
    if (item == invisibleRootItem())
        return QString();
    // A top-level item has no parent of its own: its parent is the invisible root.
    QTreeWidgetItem const* parent = item->parent() ? item->parent() : invisibleRootItem();
    return itemPath(parent) + QLatin1Char('/') + item->text(0);
}

// Keys are relative, so the caller must have entered the monitor group. A collapsed item ends the
// descent, and expanded items below it are not stored.
void Widget::storeExpanded(QSettings& settings, QTreeWidgetItem const* item) const
{
    settings.setValue(QString(monitorExpandedKey) + itemPath(item), QString());
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->isExpanded())
            storeExpanded(settings, item->child(i));
    }
}

} // namespace SMon
