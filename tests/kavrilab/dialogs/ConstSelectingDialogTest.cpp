// The chooser dialog filled by hand: the group tree, the table of the current group, the filter
// and the choice of a row.

#include "dialogs/ConstSelectingDialog.h"

#include "CaseName.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using Entry = ConstSelectingDialog::Entry;

// Fills the chooser dialog with a fixed set of groups and entries and checks what its group tree,
// table, filter and OK button then show and return. The fixture finds the widgets by object name,
// and describeTree and describeTable turn their state into short strings, so one comparison covers
// order, hidden items and the current item. Tests act through the dialog's methods, through its
// widgets or through mouse events sent to the table. The filter and window width cases reuse the
// fixture with parameters; the width cases also need the dialog shown and its events processed
// before they measure.
Entry entry(unsigned int value, unsigned int groupId, bool enabled, QString const& name, QString const& address)
{
    Entry result;
    result.value = value;
    result.groupId = groupId;
    result.enabled = enabled;
    result.texts = QStringList{name, address};
    return result;
}

// Two levels, a group without entries and a group whose parent is not listed.
QList<Database::Group> const groups{
    {1, 0, QStringLiteral("Входы")},
    {2, 1, QStringLiteral("Дискретные")},
    {3, 1, QStringLiteral("Аналоговые")},
    {4, 0, QStringLiteral("Система")},
    {5, 0, QStringLiteral("Пустая")},
    {6, 99, QStringLiteral("Сирота")},
};

// Several entries serve a special case: 102 is disabled, 105 names the unlisted group 77, 106 sits
// directly in a group that also has sub-groups, and 107 belongs to the group whose parent is
// missing. The address 1025 occurs twice and in no name, so a filter that searched the second
// column would find 102 and 104.
QList<Entry> const entries{
    entry(101, 2, true, QStringLiteral("Вход A"), QStringLiteral("1024")),
    entry(102, 2, false, QStringLiteral("Вход B"), QStringLiteral("1025")),
    entry(103, 3, true, QStringLiteral("Аналог"), QStringLiteral("2000")),
    entry(104, 4, true, QStringLiteral("Код ошибки"), QStringLiteral("1025")),
    entry(105, 77, true, QStringLiteral("Без группы"), QStringLiteral("1")),
    entry(106, 1, true, QStringLiteral("Общий вход"), QStringLiteral("5")),
    entry(107, 6, true, QStringLiteral("Сиротский"), QStringLiteral("7")),
};

// The tree as "name[child,child],name", hidden groups in parentheses, the current one marked *.
QString describe(QTreeWidgetItem const* item, QTreeWidgetItem const* current)
{
    QString text = item->text(0);
    if (item == current)
        text += QLatin1Char('*');
    // The parentheses enclose the item's own name and star but not its children, since each child
    // reports its own hidden flag: a hidden parent reads (Входы)[(Дискретные),(Аналоговые)].
    if (item->isHidden())
        text = QLatin1Char('(') + text + QLatin1Char(')');
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children.append(describe(item->child(i), current));
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}

QString describeTree(QTreeWidget const* tree)
{
    QStringList items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items.append(describe(tree->topLevelItem(i), tree->currentItem()));
    return items.join(QLatin1Char(','));
}

// The table's rows by their first column: hidden rows in parentheses, disabled ones marked -, the
// current one marked *.
QStringList describeTable(QTreeWidget const* table)
{
    QStringList rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QTreeWidgetItem const* item = table->topLevelItem(i);
        QString text = item->text(0);
        // The marks are added from the inside out: a disabled current row ends in -*, and a hidden
        // disabled one would read (name-).
        if (!(item->flags() & Qt::ItemIsEnabled))
            text += QLatin1Char('-');
        if (item == table->currentItem())
            text += QLatin1Char('*');
        if (item->isHidden())
            text = QLatin1Char('(') + text + QLatin1Char(')');
        rows.append(text);
    }
    return rows;
}

// Searches the first column of the top-level items, which is enough for the flat table, and gives
// null when no row has exactly this name.
QTreeWidgetItem* rowNamed(QTreeWidget* table, QString const& name)
{
    QList<QTreeWidgetItem*> const found = table->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint position)
{
    // The last button argument is the state after the event: on a release the left button has
    // changed but is no longer held.
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// What a user's double click on the row does.
void doubleClick(QTreeWidget* table, QTreeWidgetItem* item)
{
    // The rectangle is in viewport coordinates, so the events must go to the viewport and not to
    // the table. The row must not be hidden, or there is no place to click.
    QPoint const center = table->visualItemRect(item).center();
    QWidget* viewport = table->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, center);
    sendMouse(viewport, QEvent::MouseButtonRelease, center);
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of a press,
    // and a release still follows it.
    sendMouse(viewport, QEvent::MouseButtonDblClick, center);
    sendMouse(viewport, QEvent::MouseButtonRelease, center);
}

class ConstSelectingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Адрес")});
        dialog.setContents(groups, entries);
    }

    // The filter's clear button fades in and out with an animation that deletes itself on the
    // next ticks of the event loop, once its button is gone.
    void TearDown() override
    {
        // From here on the dialog reference and the widget getters refer to a destroyed object, so
        // nothing below may use them.
        owned.reset();
        QElapsedTimer waited;
        waited.start();
        // Spins for at least 100 ms even when no event is pending: the 20 ms limits one pass and
        // is not a wait.
        while (waited.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents may leave objects marked by deleteLater alive when no event loop is
        // running; asking for this event type by name deletes them now, whichever object they are.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The object names tie the tests to the dialog: findChild gives null for a name it cannot find
    // and the callers use the pointer directly, so renaming a widget there needs the same change
    // here.
    QTreeWidget* tree() { return dialog.findChild<QTreeWidget*>(QStringLiteral("tree")); }
    QTreeWidget* table() { return dialog.findChild<QTreeWidget*>(QStringLiteral("table")); }
    QLineEdit* filter() { return dialog.findChild<QLineEdit*>(QStringLiteral("filter")); }
    QPushButton* okButton()
    {
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }
    bool isBold(QString const& group)
    {
        // The group must exist, as first() needs a non-empty list. MatchRecursive is what reaches
        // the sub-groups.
        return tree()->findItems(group, Qt::MatchExactly | Qt::MatchRecursive).first()->font(0).bold();
    }

    // Held by pointer so that TearDown can destroy the dialog while the fixture still lives.
    std::unique_ptr<ConstSelectingDialog> owned{new ConstSelectingDialog};
    // Must stay declared after owned: members are initialized in order of declaration, and this
    // one dereferences it.
    ConstSelectingDialog& dialog{*owned};
};

} // namespace

TEST_F(ConstSelectingDialogTest, IsTheFormWithItsWidgets)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ConstSelectingDialog"));
    EXPECT_EQ(dialog.size(), QSize(618, 518));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(filter()->placeholderText(), QStringLiteral("Фильтр"));
    EXPECT_TRUE(filter()->isClearButtonEnabled());
    EXPECT_TRUE(tree()->isHeaderHidden());
    EXPECT_FALSE(table()->rootIsDecorated());
    EXPECT_TRUE(table()->alternatingRowColors());
    EXPECT_EQ(table()->columnCount(), 2);
    EXPECT_EQ(table()->headerItem()->text(1), QStringLiteral("Адрес"));
}

TEST_F(ConstSelectingDialogTest, BuildsTheGroupTreeInListOrder)
{
    // The first top-level group becomes current without any selection, and the group with the
    // unlisted parent 99 stands at the top. The empty group is still in sight, which changes once
    // a filter has been set and emptied.
    EXPECT_EQ(describeTree(tree()), QStringLiteral("Входы*[Дискретные,Аналоговые],Система,Пустая,Сирота"));
}

TEST_F(ConstSelectingDialogTest, ShowsSubGroupsThenEntriesOfTheFirstGroup)
{
    EXPECT_EQ(describeTable(table()),
        (QStringList{QStringLiteral("Дискретные"), QStringLiteral("Аналоговые"), QStringLiteral("Общий вход")}));
    // No row is current after filling, so there is nothing to accept and the value is 0.
    EXPECT_FALSE(okButton()->isEnabled());
    EXPECT_EQ(dialog.currentValue(), 0u);
}

TEST_F(ConstSelectingDialogTest, ShowsEntryTextsAndGreysDisabledEntries)
{
    tree()->setCurrentItem(tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(describeTable(table()), (QStringList{QStringLiteral("Вход A"), QStringLiteral("Вход B-")}));
    EXPECT_EQ(table()->topLevelItem(1)->text(1), QStringLiteral("1025"));
}

TEST_F(ConstSelectingDialogTest, DropsEntriesOfNoGroup)
{
    // Group 77 is not listed, so entry 105 can be reached neither by its value nor by filtering
    // for its exact name.
    dialog.selectValue(105);
    EXPECT_EQ(dialog.currentValue(), 0u);
    filter()->setText(QStringLiteral("Без группы"));
    EXPECT_EQ(tree()->currentItem(), nullptr);
}

TEST_F(ConstSelectingDialogTest, DuplicateGroupsAreIgnoredAndLoopsStandAtTheTop)
{
    // Groups 1 and 2 name each other as parent and 3 names itself. Group 1 hangs under 2, while 2,
    // whose own link would close the loop, goes to the top, as does 3; the second group with id 1
    // is dropped. Entry 10 is not in the table because the current group is B, which has just the
    // sub-group A to show.
    dialog.setContents(
        {
            {1, 2, QStringLiteral("A")},
            {2, 1, QStringLiteral("B")},
            {3, 3, QStringLiteral("C")},
            {1, 0, QStringLiteral("A again")},
        },
        {entry(10, 1, true, QStringLiteral("x"), QStringLiteral("0"))});
    EXPECT_EQ(describeTree(tree()), QStringLiteral("B*[A],C"));
    EXPECT_EQ(describeTable(table()), QStringList{QStringLiteral("A")});
}

TEST_F(ConstSelectingDialogTest, EmptyContentsLeaveNothingToChoose)
{
    // Selecting first gives the dialog a current row and a value, which the empty contents must
    // then reset.
    dialog.selectValue(101);
    dialog.setContents({}, {});
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(table()->topLevelItemCount(), 0);
    EXPECT_FALSE(okButton()->isEnabled());
    EXPECT_EQ(dialog.currentValue(), 0u);
}

TEST_F(ConstSelectingDialogTest, SelectingAValueShowsItsGroupAndRow)
{
    dialog.selectValue(102);
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Дискретные"));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(describeTable(table()), (QStringList{QStringLiteral("Вход A"), QStringLiteral("Вход B-*")}));
    // OK is on for a disabled entry and for a sub-group row as well; what the row allows is
    // decided at the click.
    EXPECT_TRUE(okButton()->isEnabled());
    EXPECT_EQ(dialog.currentValue(), 102u);

    dialog.selectValue(106);
    EXPECT_EQ(describeTable(table()),
        (QStringList{QStringLiteral("Дискретные"), QStringLiteral("Аналоговые"), QStringLiteral("Общий вход*")}));
    EXPECT_EQ(dialog.currentValue(), 106u);
}

TEST_F(ConstSelectingDialogTest, SelectingAnUnknownValueChangesNothing)
{
    dialog.selectValue(103);
    // The cast gives 4294967295, which no entry has. The earlier selection of 103 must survive it.
    dialog.selectValue(static_cast<unsigned int>(-1));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Аналоговые"));
    EXPECT_EQ(dialog.currentValue(), 103u);
}

TEST_F(ConstSelectingDialogTest, ASubGroupRowIsNoValue)
{
    // Row 0 is the sub-group Дискретные. OK can open it, yet the value stays 0, so a group's id is
    // never taken for an entry's value here.
    table()->setCurrentItem(table()->topLevelItem(0));
    EXPECT_TRUE(okButton()->isEnabled());
    EXPECT_EQ(dialog.currentValue(), 0u);
}

TEST_F(ConstSelectingDialogTest, OkOnAnEntryAccepts)
{
    // Shown first so that the visibility check after the click tells whether OK closed the dialog.
    dialog.show();
    dialog.selectValue(104);
    okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // The choice has to stay readable after the dialog has closed.
    EXPECT_EQ(dialog.currentValue(), 104u);
}

TEST_F(ConstSelectingDialogTest, OkOnASubGroupOpensItAndStaysOpen)
{
    dialog.show();
    // Row 1 is the sub-group Аналоговые. Opening it refills the table with no current row, which
    // is why OK is off again at the end.
    table()->setCurrentItem(table()->topLevelItem(1));
    okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Аналоговые"));
    EXPECT_EQ(describeTable(table()), QStringList{QStringLiteral("Аналог")});
    EXPECT_FALSE(okButton()->isEnabled());
}

TEST_F(ConstSelectingDialogTest, OkOnADisabledEntryDoesNothing)
{
    dialog.show();
    dialog.selectValue(102);
    okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is 0, the result a dialog starts with, so it is the visibility check that shows the
    // dialog was not closed.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ConstSelectingDialogTest, DoubleClickChoosesAnEnabledEntryOnly)
{
    dialog.show();
    tree()->setCurrentItem(tree()->topLevelItem(0)->child(0));
    // The disabled row comes first because the double click on the enabled one closes the dialog.
    doubleClick(table(), rowNamed(table(), QStringLiteral("Вход B")));
    EXPECT_TRUE(dialog.isVisible());
    doubleClick(table(), rowNamed(table(), QStringLiteral("Вход A")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.currentValue(), 101u);
}

TEST_F(ConstSelectingDialogTest, DoubleClickOnASubGroupOpensIt)
{
    dialog.show();
    doubleClick(table(), rowNamed(table(), QStringLiteral("Дискретные")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Дискретные"));
}

TEST_F(ConstSelectingDialogTest, CollapsingAGroupByHandMakesItCurrent)
{
    dialog.selectValue(101);
    // The current item is the sub-group Дискретные, which the collapse puts out of sight. The
    // selection moves up to its parent and the table follows, so the tree does not keep an unseen
    // current group.
    tree()->topLevelItem(0)->setExpanded(false);
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_EQ(describeTable(table()),
        (QStringList{QStringLiteral("Дискретные"), QStringLiteral("Аналоговые"), QStringLiteral("Общий вход")}));
}

// A filter text and the state it must lead to: tree and table in the notation of describeTree and
// describeTable, and the current value, 0 when no row is chosen.
struct FilterCase {
    char const* text;
    char const* tree;
    QStringList table;
    unsigned int value;
};

class ConstSelectingDialogFilter
    : public ConstSelectingDialogTest
    , public ::testing::WithParamInterface<FilterCase> {
};

TEST_P(ConstSelectingDialogFilter, ShowsTheGroupsWithMatchingNames)
{
    FilterCase const& row = GetParam();
    // The checks follow without any event processing, so the filter has to take effect within
    // setText itself.
    filter()->setText(QString::fromUtf8(row.text));
    EXPECT_EQ(describeTree(tree()), QString::fromUtf8(row.tree));
    EXPECT_EQ(describeTable(table()), row.table);
    EXPECT_EQ(dialog.currentValue(), row.value);
}

// The first match is sought in tree order, not in entry order: ВХОД selects 106 in the top group
// although 101 is listed earlier. The trailing space in the fourth text keeps out Общий вход,
// where nothing follows the word, so Входы stays in sight there just as the parent of Дискретные.
INSTANTIATE_TEST_SUITE_P(Texts, ConstSelectingDialogFilter,
    ::testing::Values(
        // Any letter case, anywhere inside the name; the first group with matches is shown.
        FilterCase{"ВХОД", "Входы*[Дискретные,(Аналоговые)],(Система),(Пустая),(Сирота)",
            {QStringLiteral("Дискретные"), QStringLiteral("(Аналоговые)"), QStringLiteral("Общий вход*")}, 106},
        // A group with no entries of its own that match is not the first match.
        FilterCase{"аналог", "Входы[(Дискретные),Аналоговые*],(Система),(Пустая),(Сирота)",
            {QStringLiteral("Аналог*")}, 103},
        // Only disabled entries match: the first of them is selected all the same.
        FilterCase{"b", "Входы[Дискретные*,(Аналоговые)],(Система),(Пустая),(Сирота)",
            {QStringLiteral("(Вход A)"), QStringLiteral("Вход B-*")}, 102},
        // The first enabled match goes before an earlier disabled one.
        FilterCase{"вход ", "Входы[Дискретные*,(Аналоговые)],(Система),(Пустая),(Сирота)",
            {QStringLiteral("Вход A*"), QStringLiteral("Вход B-")}, 101},
        // Other columns are never searched; nothing matches: no group, an empty table.
        FilterCase{"1025", "(Входы)[(Дискретные),(Аналоговые)],(Система),(Пустая),(Сирота)", {}, 0}));

TEST_F(ConstSelectingDialogTest, MatchingGroupsAreBoldAndExpanded)
{
    // Входы matches through its own entry 106 and Дискретные through 101 and 102; Аналоговые has
    // no match.
    filter()->setText(QStringLiteral("вход"));
    EXPECT_TRUE(isBold(QStringLiteral("Входы")));
    EXPECT_TRUE(isBold(QStringLiteral("Дискретные")));
    EXPECT_FALSE(isBold(QStringLiteral("Аналоговые")));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
}

TEST_F(ConstSelectingDialogTest, EmptyingTheFilterCollapsesAndHidesEmptyGroups)
{
    dialog.selectValue(103);
    // Moves the current group from Аналоговые to Входы, whose entry 106 is the first match. A
    // top-level group is thus current when the filter is emptied, and the tree can collapse fully.
    filter()->setText(QStringLiteral("вход"));
    filter()->clear();
    EXPECT_FALSE(isBold(QStringLiteral("Входы")));
    EXPECT_FALSE(isBold(QStringLiteral("Дискретные")));
    EXPECT_FALSE(tree()->topLevelItem(0)->isExpanded());
    // Пустая has neither entries nor sub-groups and is now hidden, unlike after the first filling.
    // Входы is collapsed, but its children do not count as hidden, since collapsing leaves their
    // hidden flag alone.
    EXPECT_EQ(describeTree(tree()), QStringLiteral("Входы*[Дискретные,Аналоговые],Система,(Пустая),Сирота"));
    EXPECT_EQ(table()->currentItem(), nullptr);
    EXPECT_FALSE(okButton()->isEnabled());
}

TEST_F(ConstSelectingDialogTest, EmptyingTheFilterKeepsTheCurrentGroupInSight)
{
    // Makes the sub-group Аналоговые current. Its parent must then stay expanded when the filter
    // is emptied, because collapsing it would make the parent current instead.
    filter()->setText(QStringLiteral("аналог"));
    filter()->clear();
    EXPECT_EQ(describeTree(tree()), QStringLiteral("Входы[Дискретные,Аналоговые*],Система,(Пустая),Сирота"));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(describeTable(table()), QStringList{QStringLiteral("Аналог")});
}

TEST_F(ConstSelectingDialogTest, ClearFilterShowsEveryEntryAgain)
{
    filter()->setText(QStringLiteral("аналог"));
    dialog.clearFilter();
    EXPECT_TRUE(filter()->text().isEmpty());
    // Entry 101 is in a group that the filter had hidden, so both of its rows appear without
    // parentheses once the filter no longer applies.
    dialog.selectValue(101);
    EXPECT_EQ(describeTable(table()), (QStringList{QStringLiteral("Вход A*"), QStringLiteral("Вход B-")}));
}

TEST_F(ConstSelectingDialogTest, StateCarriesTheColumnLayout)
{
    table()->header()->resizeSection(0, 211);
    ConstSelectingDialog::State const state = dialog.saveState();
    EXPECT_FALSE(state.maximized);
    EXPECT_FALSE(state.geometry.isEmpty());
    EXPECT_FALSE(state.splitterState.isEmpty());

    // This dialog has the same two columns but no contents, so the width of 211 found in it comes
    // from the restored state.
    ConstSelectingDialog other;
    other.setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Адрес")});
    other.restoreState(state);
    EXPECT_EQ(other.findChild<QTreeWidget*>(QStringLiteral("table"))->header()->sectionSize(0), 211);
}

TEST_F(ConstSelectingDialogTest, RestoringAMaximizedStateMaximizes)
{
    // The geometry and splitter state keep their defaults, so restoring has to apply the flag
    // without a saved layout.
    ConstSelectingDialog::State state;
    state.maximized = true;
    dialog.restoreState(state);
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
}


TEST_F(ConstSelectingDialogTest, ColumnsFitTheLongestTextsOfAllGroups)
{
    QString const longName = QStringLiteral("Очень длинное название регистра часов реального времени");
    // The entry is in group 4 while the first group is the current one, so its texts are not on
    // show when the columns are measured.
    dialog.setContents(groups, {entry(1, 4, true, longName, QStringLiteral("1234567890123"))});
    QFontMetrics const metrics = table()->fontMetrics();
    EXPECT_GT(table()->header()->sectionSize(0), metrics.horizontalAdvance(longName) + 16);
    EXPECT_GT(table()->header()->sectionSize(1), metrics.horizontalAdvance(QStringLiteral("1234567890123")));
}

TEST_F(ConstSelectingDialogTest, TheGroupColumnWidensForBoldNames)
{
    filter()->setText(QStringLiteral("вход"));
    // Bold names are wider than plain ones. resizeColumnToContents sets the width the names need
    // now, so an unchanged width means that the dialog had already adjusted the column when the
    // filter was set.
    int const width = tree()->columnWidth(0);
    tree()->resizeColumnToContents(0);
    EXPECT_EQ(width, tree()->columnWidth(0));
}

namespace {

// One row of the width test: nameWidth and atTheRightEdge set the scene, and the three flags after
// them say what must come of it.
struct WindowWidthCase {
    char const* name;
    // The advance of the longest name, in pixels.
    int nameWidth;
    // The window starts at the right edge of its screen.
    bool atTheRightEdge;
    // The window keeps the width of the form.
    bool keepsItsWidth;
    // Every column is on view whole.
    bool showsEveryColumn;
    // The group tree is narrower than the form makes it.
    bool treeGivesRoom;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// WindowWidthCase. Without it a failure would print the bytes of the struct.
void PrintTo(WindowWidthCase const& row, std::ostream* out)
{
    *out << row.name;
}

class WindowWidth : public ConstSelectingDialogTest, public ::testing::WithParamInterface<WindowWidthCase> {};

// On show the window grows, within its screen, until the table shows every column whole; what the
// screen cannot give, the group tree gives down to the width of its names.
TEST_P(WindowWidth, GrowsToShowTheColumnsWithinTheScreen)
{
    WindowWidthCase const& row = GetParam();
    // A second dialog with the ordinary contents gives the tree's usual width. It is measured
    // because it depends on style and font.
    ConstSelectingDialog reference;
    reference.setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Адрес")});
    reference.setContents(groups, entries);
    reference.show();
    QApplication::processEvents();
    int const formTreeWidth = reference.findChild<QTreeWidget*>(QStringLiteral("tree"))->width();
    reference.hide();

    QFontMetrics const metrics = table()->fontMetrics();
    QString name;
    // Stops at the first length that reaches nameWidth, so it overshoots by less than one letter:
    // with letters 13 pixels wide, a width of 100 gives 8 letters and 104 pixels. This keeps the
    // cases nearly independent of the font.
    while (metrics.horizontalAdvance(name) < row.nameWidth)
        name += QStringLiteral("Ш");
    dialog.setContents(groups, {entry(1, 4, true, name, QStringLiteral("1025"))});
    QRect const available = QApplication::primaryScreen()->availableGeometry();
    // On a screen with pixels 0 to 1279, right() is 1279 and a 618 wide window starts at 661. It
    // has no room to grow to the right, so it must move left to stay on the screen.
    dialog.move(row.atTheRightEdge ? available.right() - dialog.width() : available.left(), available.top());
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.width() == 618, row.keepsItsWidth) << dialog.width();
    EXPECT_TRUE(available.contains(dialog.frameGeometry()));
    QHeaderView const* header = table()->header();
    // The second column counts with its size hint and not its present width, because a tree view
    // stretches its last section by default and the sum would then fill the viewport in any case.
    // A start at 300 and a hint of 60 need 360 pixels.
    int const needed = header->sectionPosition(1) + header->sectionSizeHint(1);
    EXPECT_EQ(needed <= table()->viewport()->width(), row.showsEveryColumn)
        << needed << " " << table()->viewport()->width();
    // However much room the tree gives, a top-level name must still fit in it.
    EXPECT_GE(tree()->viewport()->width(), metrics.horizontalAdvance(QStringLiteral("Сирота")));
    EXPECT_EQ(tree()->width() < formTreeWidth, row.treeGivesRoom) << tree()->width() << " " << formTreeWidth;
    // A column may be cut off only when the window already takes the whole width of the screen.
    if (!row.showsEveryColumn) {
        EXPECT_EQ(dialog.frameGeometry().width(), available.width());
    }
}

// The widths assume a screen that has room for a 300 pixel name but not for a 1200 pixel one
// beside the tree; on a much wider screen the last row would come out differently.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowWidth,
    ::testing::Values(WindowWidthCase{"FitAsTheyAre", 100, false, true, true, false},
                      WindowWidthCase{"NeedAWiderWindow", 300, false, false, true, false},
                      WindowWidthCase{"NeedAWiderWindowAtTheRightEdge", 300, true, false, true, false},
                      WindowWidthCase{"NeedMoreThanTheScreen", 1200, false, false, false, true}),
    ByCaseName());

} // namespace
