// The tool-bar editor: the tool bars of the current mode as a tree of check boxes, and the
// choices written back into the mode's setting.
#include "MainWindowToolBars.h"

#include "MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

void MainWindowToolBars::editVisibility()
{
    // Taken once for the whole dialog, so the choices go back to the same setting and are compared
    // with the same defaults they were read with.
    ModeVisibility const mode = modeVisibility();
    QSet<QAction*> hidden = hiddenActions(mode);

    QDialog dialog(window);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setObjectName(QStringLiteral("ToolBarEditor"));
    dialog.resize(400, 300);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* tree = new QTreeWidget(&dialog);
    tree->setObjectName(QStringLiteral("treeWidget"));
    tree->setColumnCount(1);
    tree->headerItem()->setText(0, QStringLiteral("1"));
    tree->setHeaderHidden(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(tree);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.setWindowTitle(QCoreApplication::translate("ToolBarEditor", "Видимость панелей инструментов"));
    dialog.setWindowTitle(
        mode.simulator
            ? QCoreApplication::translate("MainWindow", "Видимость панелей инструментов симулятора")
            : QCoreApplication::translate("MainWindow", "Видимость панелей инструментов редактора"));
    // Comes after the resize, so 400 by 300 remains the size as long as no geometry is stored.
    dialog.restoreGeometry(window->settings()->MainWindow.ToolBarVisibility.Geometry.get());

    QIcon const groupIcon(QStringLiteral(":/images/dialogs/tb-group.ico"));
    QIcon const widgetIcon(QStringLiteral(":/images/dialogs/tb-widget.ico"));
    QList<std::pair<QTreeWidgetItem*, QAction*>> items;
    for (ToolBarActions const& record : toolBars) {
        auto* group = new QTreeWidgetItem(tree);
        group->setIcon(0, groupIcon);
        group->setText(0, record.toolBar->windowTitle());
        makeUserCheckable(group);
        for (QAction* action : record.actions) {
            // A follower gets no row of its own, because applyVisibility() would ignore a choice
            // made for it.
            if (visibilityFollows.contains(action))
                continue;
            auto* item = new QTreeWidgetItem(group);
            if (widgetNames.contains(action)) {
                item->setIcon(0, widgetIcon);
                item->setText(0, QCoreApplication::translate("MainWindow", widgetNames.value(action)));
            } else {
                item->setIcon(0, action->icon());
                item->setText(0, action->toolTip());
            }
            makeUserCheckable(item);
            item->setCheckState(0, hidden.contains(action) ? Qt::Unchecked : Qt::Checked);
            items.append({item, action});
        }
        // Has to wait until the group's children are in place, since its check mark is counted
        // from them.
        updateCheckState(group);
    }
    tree->expandAll();
    // Connected only when the tree is complete; earlier, each check mark set above would have run
    // the handler on a half-filled group. The direct connection runs it inside the change itself,
    // which itemCheckChanged relies on.
    QObject::connect(tree, &QTreeWidget::itemChanged, tree, &MainWindowToolBars::itemCheckChanged,
                     Qt::DirectConnection);

    // Cancel leaves both the choices and the stored geometry of the dialog as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    window->settings()->MainWindow.ToolBarVisibility.Geometry.set(dialog.saveGeometry());
    // Only the rows of actions are read; the groups' check marks merely sum them up.
    for (auto const& [item, action] : items) {
        if (item->checkState(0) == Qt::Checked)
            hidden.remove(action);
        else
            hidden.insert(action);
    }
    storeVisibility(mode, hidden);
}

void MainWindowToolBars::makeUserCheckable(QTreeWidgetItem* item)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
}

// Derives a group's check mark from its children: of three, three checked give checked, none gives
// unchecked, and two give partially checked. An empty group is unchecked. A top-level item has no
// parent, hence the null test.
void MainWindowToolBars::updateCheckState(QTreeWidgetItem* group)
{
    if (!group)
        return;
    int checked = 0;
    int unchecked = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        Qt::CheckState const state = group->child(i)->checkState(0);
        checked += state == Qt::Checked;
        unchecked += state == Qt::Unchecked;
    }
    Qt::CheckState state = Qt::PartiallyChecked;
    if (group->childCount() == 0 || unchecked == group->childCount())
        state = Qt::Unchecked;
    else if (checked == group->childCount())
        state = Qt::Checked;
    // Setting the state it already has emits no signal, which brings the mutual calls with
    // itemCheckChanged to an end.
    group->setData(0, Qt::CheckStateRole, state);
}

// Keeps groups and children in step in both directions. A changed child updates its group; if that
// turns partially checked, the nested call stops there and the other children keep their state. A
// group that is fully checked or unchecked passes its state on to its children.
void MainWindowToolBars::itemCheckChanged(QTreeWidgetItem* item, int column)
{
    if (column != 0)
        return;
    updateCheckState(item->parent());
    // The copy matters: while the loop ticks the first of several children, the nested call turns
    // the group partially checked, yet the remaining children must still get the state the user
    // chose.
    Qt::CheckState const state = item->checkState(0);
    if (state == Qt::PartiallyChecked)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, state);
}
