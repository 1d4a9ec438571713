/*
 * Lets the user pick one value from entries sorted into a tree of groups, with a table showing the
 * contents of the current group. Changing the tree's current group refills the table through
 * `fillTable`, which records that group as `shownGroup`. Table rows are the sub-groups first and
 * the entries after them, and the methods that turn a row into an entry or back rely on that order
 * and on `shownGroup`. The filter marks entries instead of removing them, so row numbers stay
 * valid. Header labels must be set before `setContents`, and `restoreState` needs the widths
 * measured there.
 */
#include "ConstSelectingDialog.h"

#include "ui_ConstSelectingDialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVector>

#include <algorithm>
#include <utility>

namespace {

// Qt's own weights; a weight above the middle of the two reads as bold.
int const boldWeight = 75;
int const normalWeight = 50;
int const boldThreshold = 57;

// An entry with its filter mark. Filtering changes only the mark, so the entry's index in its
// group's list, from which its table row is computed, does not move.
struct ListedEntry {
    ConstSelectingDialog::Entry entry;
    bool filteredOut = false;
};

using EntryLists = QHash<QTreeWidgetItem*, QList<ListedEntry>>;

// Climbs the parent links from `item`, starting with `item` itself, so an item counts as its own
// ancestor.
bool isSelfOrAncestor(QTreeWidgetItem const* candidate, QTreeWidgetItem const* item)
{
    for (QTreeWidgetItem const* up = item; up; up = up->parent()) {
        if (up == candidate)
            return true;
    }
    return false;
}

void appendDepthFirst(QTreeWidgetItem* group, QList<QTreeWidgetItem*>& result)
{
    result.append(group);
    for (int i = 0; i < group->childCount(); ++i)
        appendDepthFirst(group->child(i), result);
}

// Every group, each followed by its descendants, in tree order.
QList<QTreeWidgetItem*> groupsInTreeOrder(QTreeWidget const* tree)
{
    QList<QTreeWidgetItem*> result;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        appendDepthFirst(tree->topLevelItem(i), result);
    return result;
}

// False for an empty list: a group without entries of its own then stays shown only through a
// sub-group.
bool hasUnfilteredEntry(QList<ListedEntry> const& entries)
{
    for (ListedEntry const& listed : entries) {
        if (!listed.filteredOut)
            return true;
    }
    return false;
}

// Hides a group when none of its sub-groups is shown and all of its entries are filtered out, its
// sub-groups first. Returns whether the group is hidden.
bool updateHidden(QTreeWidgetItem* group, EntryLists const& entries)
{
    bool hidden = !hasUnfilteredEntry(entries.value(group));
    for (int i = 0; i < group->childCount(); ++i) {
        // The call runs for each sub-group even when an earlier one has already settled this
        // group, because each needs its own hidden flag set.
        if (!updateHidden(group->child(i), entries))
            hidden = false;
    }
    group->setHidden(hidden);
    return hidden;
}

void expandAll(QTreeWidgetItem* group)
{
    group->setExpanded(true);
    for (int i = 0; i < group->childCount(); ++i)
        expandAll(group->child(i));
}

void collapseAll(QTreeWidgetItem* group)
{
    for (int i = 0; i < group->childCount(); ++i)
        collapseAll(group->child(i));
    group->setExpanded(false);
}

// A font that already reads as wanted is left alone, which spares the tree an item change for
// groups whose state the new filter text did not alter.
void setBold(QTreeWidgetItem* group, bool bold)
{
    QFont font = group->font(0);
    if ((font.weight() > boldThreshold) == bold)
        return;
    font.setWeight(bold ? boldWeight : normalWeight);
    group->setFont(0, font);
}

} // namespace

struct ConstSelectingDialog::Impl {
    Ui::ConstSelectingDialog ui;
    QPushButton* okButton = nullptr;
    QIcon groupIcon;
    QIcon itemIcon;
    // The entries of each group in the order they were handed in.
    EntryLists entries;
    // The group whose contents the table shows.
    QTreeWidgetItem* shownGroup = nullptr;
    // The width of each table column that holds its longest text.
    QVector<int> fittedWidths;
    // Set while the filter expands and collapses groups, so that `treeItemCollapsed` does not take
    // this for a click of the user.
    bool applyingFilter = false;
};

ConstSelectingDialog::ConstSelectingDialog(QWidget* parent)
    : QDialog(parent)
    , _impl(new Impl)
{
    Ui::ConstSelectingDialog& ui = _impl->ui;
    ui.setupUi(this);
    _impl->okButton = ui.buttonBox->button(QDialogButtonBox::Ok);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The table's pane takes the width the window gains; `showAllColumns` counts on that when it
    // widens the window.
    ui.splitter->setStretchFactor(1, 1);

    ui.table->viewport()->setAttribute(Qt::WA_StaticContents);
    ui.table->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui.table->setRootIsDecorated(false);
    ui.table->setItemsExpandable(false);
    ui.table->setAlternatingRowColors(true);
    ui.table->setUniformRowHeights(true);
    ui.table->setWordWrap(false);

    ui.tree->setUniformRowHeights(true);
    ui.tree->viewport()->setAttribute(Qt::WA_StaticContents);
    ui.tree->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui.tree->header()->hide();
    ui.tree->resizeColumnToContents(0);

    // No row is current yet; `currentTableItemChanged` enables the button once one is.
    _impl->okButton->setEnabled(false);
    ui.filter->setPlaceholderText(tr("Фильтр"));
    ui.filter->setClearButtonEnabled(true);
    setTabOrder(ui.tree, ui.table);

    connect(ui.tree, &QTreeWidget::itemExpanded, this, &ConstSelectingDialog::treeItemExpanded);
    connect(ui.tree, &QTreeWidget::itemCollapsed, this, &ConstSelectingDialog::treeItemCollapsed);
    connect(ui.tree, &QTreeWidget::currentItemChanged, this, &ConstSelectingDialog::currentTreeItemChanged);
    connect(ui.table, &QTreeWidget::currentItemChanged, this, &ConstSelectingDialog::currentTableItemChanged);
    connect(ui.table, &QTreeWidget::itemDoubleClicked, this, &ConstSelectingDialog::tableItemDoubleClicked);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &ConstSelectingDialog::okButtonClicked);
    connect(ui.filter, &QLineEdit::textChanged, this, &ConstSelectingDialog::filterTextChanged);
}

ConstSelectingDialog::~ConstSelectingDialog() = default;

// The icon is copied into the group items as `setContents` creates them, so it has to be set
// before that call.
void ConstSelectingDialog::setGroupIcon(QIcon const& icon)
{
    _impl->groupIcon = icon;
}

void ConstSelectingDialog::setItemIcon(QIcon const& icon)
{
    _impl->itemIcon = icon;
}

void ConstSelectingDialog::setHeaderLabels(QStringList const& labels)
{
    _impl->ui.table->setHeaderLabels(labels);
}

void ConstSelectingDialog::setContents(QList<Database::Group> const& groups, QList<Entry> const& entries)
{
    QTreeWidget* tree = _impl->ui.tree;
    // Clearing the tree changes its current group, which empties the table.
    tree->clear();
    // The keys were items that the clearing has just deleted, so the lists under them must go too.
    _impl->entries.clear();

    QHash<unsigned int, QTreeWidgetItem*> itemById;
    QList<std::pair<QTreeWidgetItem*, unsigned int>> created;
    // All items are created before any is attached, so a group may be listed ahead of its parent.
    // Of several groups with the same id the first one counts.
    for (Database::Group const& group : groups) {
        if (itemById.contains(group.id))
            continue;
        auto* item = new QTreeWidgetItem(QStringList{group.name});
        item->setIcon(0, _impl->groupIcon);
        itemById.insert(group.id, item);
        created.append({item, group.parentId});
    }
    // Attaching follows the listed order, which the hash could not give. If group 1 names 2 as
    // parent and 2 names 1, then 1 goes under 2 first; for 2 the climb from 1 meets 2 itself, so 2
    // goes to the top. An unknown parent id leads to the top as well.
    for (auto const& [item, parentId] : created) {
        QTreeWidgetItem* parent = itemById.value(parentId);
        // A group listed as its own ancestor would leave a loop outside the tree; it stands at
        // the top instead.
        if (parent && !isSelfOrAncestor(item, parent))
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    // An entry whose group is not listed is dropped: it is neither shown nor found by
    // `selectValue`.
    for (Entry const& entry : entries) {
        QTreeWidgetItem* group = itemById.value(entry.groupId);
        if (group)
            _impl->entries[group].append(ListedEntry{entry, false});
    }
    // Measures the entries stored just above, in as many columns as the table has by now.
    fitColumns(groups);
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

// Goes to the first entry with this value in tree order; a value found nowhere leaves group and
// row as they are.
void ConstSelectingDialog::selectValue(unsigned int value)
{
    for (QTreeWidgetItem* group : groupsInTreeOrder(_impl->ui.tree)) {
        QList<ListedEntry> const entries = _impl->entries.value(group);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).entry.value != value)
                continue;
            showGroup(group);
            // The tree's change of current group normally fills the table. When that has not
            // brought up this group, it is filled here, because the row number below is only right
            // for this group's rows.
            if (_impl->shownGroup != group)
                fillTable();
            // With 2 sub-groups, the entry at index 3 stands in row 5.
            setCurrentRow(i + group->childCount());
            return;
        }
    }
}

unsigned int ConstSelectingDialog::currentValue() const
{
    QTreeWidgetItem const* group = _impl->shownGroup;
    QTreeWidgetItem* row = _impl->ui.table->currentItem();
    if (!group || !row)
        return 0;
    // The reverse of the step in `selectValue`: with 2 sub-groups, row 5 is entry 3, while row 1
    // gives -1, a sub-group, and the result is 0.
    int const index = _impl->ui.table->indexOfTopLevelItem(row) - group->childCount();
    QList<ListedEntry> const entries = _impl->entries.value(_impl->shownGroup);
    if (index < 0 || index >= entries.size())
        return 0;
    return entries.at(index).entry.value;
}

void ConstSelectingDialog::clearFilter()
{
    // Clearing a filter that holds text emits `textChanged`, so `filterTextChanged` takes off the
    // marks and refills the table.
    _impl->ui.filter->clear();
}

ConstSelectingDialog::State ConstSelectingDialog::saveState() const
{
    State state;
    state.geometry = saveGeometry();
    state.maximized = isMaximized();
    state.splitterState = _impl->ui.splitter->saveState();
    state.headerState = _impl->ui.table->header()->saveState();
    return state;
}

void ConstSelectingDialog::restoreState(State const& state)
{
    restoreGeometry(state.geometry);
    if (state.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    _impl->ui.splitter->restoreState(state.splitterState);
    _impl->ui.table->header()->restoreState(state.headerState);
    // The stored layout may come from shorter texts. Widening compares against the widths measured
    // by `setContents`; before that call there are none and nothing is widened.
    widenCutColumns();
}

void ConstSelectingDialog::treeItemExpanded(QTreeWidgetItem*)
{
    // Opened sub-groups are indented further and may need a wider column.
    _impl->ui.tree->resizeColumnToContents(0);
}

void ConstSelectingDialog::treeItemCollapsed(QTreeWidgetItem* item)
{
    // The current group must not vanish inside the group the user collapses.
    if (!_impl->applyingFilter)
        _impl->ui.tree->setCurrentItem(item);
}

void ConstSelectingDialog::currentTreeItemChanged()
{
    // Refilling would lose the current row, so it is done only when the group really differs from
    // the one shown. A cleared tree has no current group, and the table is then emptied.
    if (_impl->ui.tree->currentItem() != _impl->shownGroup)
        fillTable();
}

void ConstSelectingDialog::currentTableItemChanged()
{
    // Any current row enables the button, even a sub-group or a greyed entry; `activateRow`
    // decides what happens to it.
    _impl->okButton->setEnabled(_impl->ui.table->currentItem() != nullptr);
}

void ConstSelectingDialog::tableItemDoubleClicked(QTreeWidgetItem* item)
{
    activateRow(item);
}

void ConstSelectingDialog::okButtonClicked()
{
    // The button does not close the dialog directly: on a sub-group row it opens that group, as a
    // double click does.
    activateRow(_impl->ui.table->currentItem());
}

void ConstSelectingDialog::filterTextChanged(QString const& text)
{
    bool const active = !text.isEmpty();
    // The marks of all groups are renewed first, since hiding, bold names and the table rows below
    // read them. Only the first text is searched, and an empty filter takes every mark off.
    for (QList<ListedEntry>& entries : _impl->entries) {
        for (ListedEntry& listed : entries)
            listed.filteredOut = active && !listed.entry.texts.value(0).contains(text, Qt::CaseInsensitive);
    }

    QTreeWidget* tree = _impl->ui.tree;
    // Collapsing here is no choice of the user: the current group stays.
    _impl->applyingFilter = true;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree->topLevelItem(i);
        // Hiding looks at the whole subtree, so a group without a match stays visible above a
        // sub-group that has one.
        updateHidden(group, _impl->entries);
        if (active)
            expandAll(group);
        else
            collapseAll(group);
    }
    _impl->applyingFilter = false;

    QTreeWidgetItem* firstWithMatches = nullptr;
    for (QTreeWidgetItem* group : groupsInTreeOrder(tree)) {
        // Without a filter all entries are unfiltered, so `active` is needed to keep the names
        // from all turning bold.
        bool const hasMatches = active && hasUnfilteredEntry(_impl->entries.value(group));
        setBold(group, hasMatches);
        if (hasMatches && !firstWithMatches)
            firstWithMatches = group;
    }
    // Bold names are wider.
    tree->resizeColumnToContents(0);
    // An active filter without a match passes null: no group is current and the table becomes
    // empty. When the filter is cleared, the current group stays and is scrolled into view, as the
    // tree has just been collapsed around it.
    showGroup(active ? firstWithMatches : tree->currentItem());
    // Needed even when the group stays the same, since its rows must take over the new marks; the
    // row is chosen after this because filling drops the current one.
    fillTable();
    if (active)
        selectFirstMatch();
}

// Prefers the first matching entry that can be chosen and falls back to the first greyed match.
// With 1 sub-group and entries filtered out, greyed and enabled, `firstShown` is 2 and
// `firstEnabled` is 3, so row 3 becomes current; without the enabled one it would be row 2. With
// no match, -1 leaves no row current.
void ConstSelectingDialog::selectFirstMatch()
{
    QTreeWidgetItem* group = _impl->shownGroup;
    int firstEnabled = -1;
    int firstShown = -1;
    if (group) {
        QList<ListedEntry> const entries = _impl->entries.value(group);
        for (int i = 0; i < entries.size() && firstEnabled < 0; ++i) {
            if (entries.at(i).filteredOut)
                continue;
            if (firstShown < 0)
                firstShown = i + group->childCount();
            if (entries.at(i).entry.enabled)
                firstEnabled = i + group->childCount();
        }
    }
    setCurrentRow(firstEnabled >= 0 ? firstEnabled : firstShown);
}

void ConstSelectingDialog::fillTable()
{
    QTreeWidget* table = _impl->ui.table;
    // Dropping the rows also drops the current one, which disables the OK button.
    table->clear();
    QTreeWidgetItem* group = _impl->ui.tree->currentItem();
    _impl->shownGroup = group;
    if (!group)
        return;

    // Hidden sub-groups and filtered entries get a row too. Leaving them out would shift the rows
    // after them and break the step from row number to entry.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem const* child = group->child(i);
        auto* row = new QTreeWidgetItem(QStringList{child->text(0)});
        row->setIcon(0, child->icon(0));
        rows.append(row);
    }
    QList<ListedEntry> const entries = _impl->entries.value(group);
    for (ListedEntry const& listed : entries) {
        auto* row = new QTreeWidgetItem(listed.entry.texts);
        row->setIcon(0, _impl->itemIcon);
        if (!listed.entry.enabled)
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        rows.append(row);
    }
    table->addTopLevelItems(rows);

    // Hiding works on rows that are in the table already.
    for (int i = 0; i < group->childCount(); ++i)
        rows.at(i)->setHidden(group->child(i)->isHidden());
    for (int i = 0; i < entries.size(); ++i)
        rows.at(group->childCount() + i)->setHidden(entries.at(i).filteredOut);
}

void ConstSelectingDialog::fitColumns(QList<Database::Group> const& groups)
{
    // The view measures only the rows in sight; the widths here hold every text, for as long as
    // no stored column layout replaces them.
    QTreeWidget* table = _impl->ui.table;
    QHeaderView* header = table->header();
    QFontMetrics const metrics = table->fontMetrics();
    QStyle const* style = table->style();
    // A style margin of 2 gives 2 * (2 + 1) + 1 = 7 pixels.
    int const padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
    int const iconWidth = table->iconSize().isValid()
        ? table->iconSize().width()
        : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, table);
    QVector<int> widths(table->columnCount(), 0);
    if (widths.isEmpty())
        return;
    // Sub-groups are listed in the first column, so their names count for its width.
    for (Database::Group const& group : groups)
        widths[0] = std::max(widths[0], metrics.horizontalAdvance(group.name));
    for (QList<ListedEntry> const& entries : _impl->entries) {
        for (ListedEntry const& listed : entries) {
            QStringList const& texts = listed.entry.texts;
            for (int column = 0; column < widths.size() && column < texts.size(); ++column)
                widths[column] = std::max(widths[column], metrics.horizontalAdvance(texts.at(column)));
        }
    }
    // Only the first column carries an icon. With a longest text of 100, an icon of 16 and a
    // padding of 7, it gets 100 + 23 + 7 = 130 and another column 107, or the width of its header
    // label if that is larger.
    for (int column = 0; column < widths.size(); ++column) {
        int const icon = column == 0 ? iconWidth + padding : 0;
        widths[column] = std::max(header->sectionSizeHint(column), widths[column] + icon + padding);
        header->resizeSection(column, widths[column]);
    }
    _impl->fittedWidths = widths;
}

void ConstSelectingDialog::widenCutColumns()
{
    QHeaderView* header = _impl->ui.table->header();
    QVector<int> const& widths = _impl->fittedWidths;
    for (int column = 0; column < widths.size() && column < header->count(); ++column) {
        // Columns are only widened, so a stored width larger than the texts need is kept.
        if (header->sectionSize(column) < widths.at(column))
            header->resizeSection(column, widths.at(column));
    }
}

void ConstSelectingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showAllColumns();
}

void ConstSelectingDialog::showAllColumns()
{
    // A window that fills the screen has no width to gain.
    if (isMaximized() || isFullScreen())
        return;
    // The children have their geometry by now, and the window is not on the screen yet. Room is
    // kept for a vertical scroll bar, which a longer group brings.
    QTreeWidget* table = _impl->ui.table;
    int const scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // The last column stretches over what is left; what it needs is its texts.
    QHeaderView const* header = table->header();
    // Columns can be moved, so the last one is looked up by its place on screen. A header without
    // columns gives -1.
    int const last = header->logicalIndex(header->count() - 1);
    if (last < 0)
        return;
    // If the last column starts at 300 and its texts need 120, then 420 is needed. With a viewport
    // of 380 and a hidden scroll bar of 17, 57 pixels are missing. A visible scroll bar is already
    // taken off the viewport's width.
    int const needed = header->sectionPosition(last) + _impl->fittedWidths.value(last);
    int const scrollBar = table->verticalScrollBar()->isVisible() ? 0 : scrollBarExtent;
    int missing = needed + scrollBar - table->viewport()->width();
    if (missing <= 0)
        return;

    // The window grows as far as its screen allows; the table's pane takes what it gains once the
    // window system has made the change.
    QRect const available = screen()->availableGeometry();
    int const frame = frameGeometry().width() - width();
    // The frame is not part of `width()`, so it is taken off what the screen offers.
    int const wider = std::min(width() + missing, available.width() - frame);
    if (wider > width()) {
        // What remains after this is the part the screen could not give, and only that is asked of
        // the tree below.
        missing -= wider - width();
        resize(wider, height());
        // `right()` is the last pixel inside the screen, hence the + 1. The window moves left by
        // the overhang, but not past the screen's left edge.
        int const overhang = x() + wider + frame - (available.right() + 1);
        if (overhang > 0)
            move(std::max(available.left(), x() - overhang), y());
    }

    // What the screen cannot give comes from the group tree, down to what its names need.
    QTreeWidget const* tree = _impl->ui.tree;
    QList<int> sizes = _impl->ui.splitter->sizes();
    // The cast is needed because `QTreeView` makes `sizeHintForColumn` protected, while its base
    // class has it public.
    int const treeNeeds =
        static_cast<QAbstractItemView const*>(tree)->sizeHintForColumn(0) + 2 * tree->frameWidth() + scrollBarExtent;
    // With a tree of 200 that needs 170 and 50 missing, 30 are moved and the last 20 stay cut. A
    // tree already narrower than its names need gives a negative number and is left alone.
    int const taken = std::min(missing, sizes.value(0) - treeNeeds);
    if (sizes.size() == 2 && taken > 0) {
        sizes[0] -= taken;
        sizes[1] += taken;
        _impl->ui.splitter->setSizes(sizes);
    }
}

void ConstSelectingDialog::activateRow(QTreeWidgetItem* item)
{
    QTreeWidgetItem* group = _impl->shownGroup;
    // A greyed entry can be the current row, so the OK button can lead here with one; it is
    // refused at this point.
    if (!item || !group || !(item->flags() & Qt::ItemIsEnabled))
        return;
    int const index = _impl->ui.table->indexOfTopLevelItem(item);
    if (index < 0)
        return;
    // Rows from the child count on are entries and close the dialog, with `currentValue` still
    // reading the row; the rows before them open their sub-group.
    if (index >= group->childCount())
        accept();
    else
        showGroup(group->child(index));
}

void ConstSelectingDialog::setCurrentRow(int row)
{
    // The view itself refuses a disabled row; a greyed entry is still shown as the current one.
    QTreeWidget* table = _impl->ui.table;
    // A negative row gives an invalid index, which leaves no row current.
    QModelIndex const index = row < 0 ? QModelIndex() : table->model()->index(row, 0);
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ConstSelectingDialog::showGroup(QTreeWidgetItem* group)
{
    QTreeWidget* tree = _impl->ui.tree;
    // The change of current group refills the table through `currentTreeItemChanged`; null leaves
    // the tree without a current group and the table empty.
    tree->setCurrentItem(group);
    // A group inside a collapsed one would be current out of sight.
    if (group)
        tree->scrollToItem(group);
}
