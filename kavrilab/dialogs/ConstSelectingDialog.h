#pragma once

#include "device/Database.h"

#include <QByteArray>
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTreeWidgetItem;

// The choice of one named register or constant of the target: a filter line above a tree of
// groups on the left, and on the right a table of the sub-groups and then the entries of the
// current group. The dialog knows nothing of the database: its owner fills it once and keeps it,
// so expanded groups, the current group and the column layout survive between uses.
class ConstSelectingDialog : public QDialog {
    Q_OBJECT

public:
    // One choosable row.
    struct Entry {
        // Returned by currentValue when this entry is chosen: the database record id.
        unsigned int value = 0;
        unsigned int groupId = 0;
        // A disabled entry is shown greyed and cannot be chosen.
        bool enabled = true;
        // One text per table column; the filter looks at column 0, the name, only.
        QStringList texts;
    };

    // The look of the dialog that its owner keeps between runs.
    struct State {
        QByteArray geometry;
        bool maximized = false;
        QByteArray splitterState;
        QByteArray headerState;
    };

    explicit ConstSelectingDialog(QWidget* parent = nullptr);
    ~ConstSelectingDialog() override;

    // Shown before every group name; applies to groups created afterwards.
    void setGroupIcon(QIcon const& icon);
    // Shown before every entry row.
    void setItemIcon(QIcon const& icon);
    // The table's header labels, which also fix its number of columns.
    void setHeaderLabels(QStringList const& labels);
    // Replaces all groups and entries. Groups keep the order given, children under their parent
    // group; a group whose parent is no listed group (or would make a loop) stands at the top.
    // Entries of no listed group are dropped. The first top-level group becomes current.
    void setContents(QList<Database::Group> const& groups, QList<Entry> const& entries);
    // Makes the entry with this value the current row, showing its group; no such entry changes
    // nothing.
    void selectValue(unsigned int value);
    // The value of the entry in the current table row; 0 without a current group or row, or when
    // the current row is a sub-group.
    unsigned int currentValue() const;
    void clearFilter();

    State saveState() const;
    // Restores the stored look; a stored column narrower than its texts (a layout kept from the
    // other language, say) is widened to them again.
    void restoreState(State const& state);

protected:
    // Widens the window, within its screen, until the table shows every column whole.
    void showEvent(QShowEvent* event) override;

private slots:
    void treeItemExpanded(QTreeWidgetItem* item);
    void treeItemCollapsed(QTreeWidgetItem* item);
    void currentTreeItemChanged();
    void currentTableItemChanged();
    void tableItemDoubleClicked(QTreeWidgetItem* item);
    void okButtonClicked();
    void filterTextChanged(QString const& text);

private:
    struct Impl;

    void fillTable();
    // The first shown entry of the shown group becomes the current row, an enabled one if any.
    void selectFirstMatch();
    // Widens each table column to its longest text, and remembers these widths.
    void fitColumns(QList<Database::Group> const& groups);
    // Widens the columns narrower than their texts.
    void widenCutColumns();
    void showAllColumns();
    void activateRow(QTreeWidgetItem* item);
    // Makes the table row current, also a disabled one; -1 leaves no current row.
    void setCurrentRow(int row);
    void showGroup(QTreeWidgetItem* group);

    std::unique_ptr<Impl> _impl;
};
