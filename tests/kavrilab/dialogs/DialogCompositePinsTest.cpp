// The composite pins dialog: the list it shows and preselects, the enabling of its buttons, and the
// edit log it records while the diagram stays untouched.

#include "dialogs/DialogCompositePins.h"

#include "CaseName.h"
#include "EditorTest.h"

#include "items/Composite.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Opens DialogCompositePins on one side of a composite in the test scene, presses its buttons, and
// compares the rows, the current pin, the enabled buttons and the list of recorded edits. The
// dialog works on its own list: its edits() describe what should be done to the side, and the
// composite keeps its pins meanwhile. Adding and renaming go through a second, modal name dialog,
// which has to be given its answer before the button is clicked.
class DialogCompositePinsTest : public EditorTest {
protected:
    // Gives both sides their names, so a block made without `outputs` has no output pins.
    Composite* block(QStringList const& inputs, QStringList const& outputs = {})
    {
        Composite* c = addComposite(scene(), 0, 0, "c");
        setPinNames(c->inputSide(), inputs);
        setPinNames(c->outputSide(), outputs);
        return c;
    }

    static QListWidget* list(DialogCompositePins& dialog) { return dialog.findChild<QListWidget*>("listWidget"); }
    static QPushButton* button(DialogCompositePins& dialog, char const* name)
    {
        return dialog.findChild<QPushButton*>(name);
    }
    static QStringList rows(DialogCompositePins& dialog)
    {
        QStringList texts;
        for (int i = 0; i < list(dialog)->count(); ++i)
            texts.append(list(dialog)->item(i)->text());
        return texts;
    }
    // Enabled states of Добавить, Изменить, Удалить, Вверх, Вниз.
    static QVector<bool> enabled(DialogCompositePins& dialog)
    {
        QVector<bool> states;
        for (char const* name : {"buttonAppend", "buttonEdit", "buttonRemove", "buttonUp", "buttonDown"})
            states.append(button(dialog, name)->isEnabled());
        return states;
    }
    // Clicks the button, typing `text` into the name dialog it opens and confirming it.
    static void clickWithName(DialogCompositePins& dialog, char const* name, QString const& text)
    {
        // The handler comes first because the click below opens the name dialog and returns only
        // once it is closed.
        answerNextModal([text](QWidget* nameDialog) {
            nameDialog->findChild<QLineEdit*>()->setText(text);
            nameDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        button(dialog, name)->click();
    }
};

// With nothing to select, editing, removing and moving have no target, so four of the five buttons
// are off and the current name is empty.
TEST_F(DialogCompositePinsTest, ASideWithoutPinsOffersOnlyAdding)
{
    DialogCompositePins dialog(QString(), block({})->inputSide(), nullptr);
    EXPECT_TRUE(rows(dialog).isEmpty());
    EXPECT_EQ(enabled(dialog), (QVector<bool>{true, false, false, false, false}));
    EXPECT_EQ(dialog.currentPinName(), QString());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.size(), QSize(318, 276));
}

// `initial` is the name handed to the dialog and `row` the row that must be current once it is
// built.
struct PreselectCase {
    char const* name;
    QStringList pins;
    char const* initial;
    int row;
};

class DialogCompositePinsPreselect : public DialogCompositePinsTest,
                                     public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(DialogCompositePinsPreselect, MakesTheFirstRowOfTheNameCurrent)
{
    DialogCompositePins dialog(GetParam().initial, block(GetParam().pins)->inputSide(), nullptr);
    EXPECT_EQ(list(dialog)->currentRow(), GetParam().row);
}

// A name not found falls back to row 0, and of two equal names the first wins. An empty name is
// looked up like any other: it falls back to row 0 among "a" and "b" but finds row 1 where a pin
// really has an empty name.
INSTANTIATE_TEST_SUITE_P(Names, DialogCompositePinsPreselect,
                         ::testing::Values(PreselectCase{"UnknownName", {"a", "b"}, "z", 0},
                                           PreselectCase{"FirstOfTwo", {"a", "b", "b"}, "b", 1},
                                           PreselectCase{"EmptyName", {"a", "b"}, "", 0},
                                           PreselectCase{"EmptyPinName", {"a", ""}, "", 1}),
                         ByCaseName());

// Both sides hold a single pin, so moving is off for both; the third state, removing, is what
// differs between outputs and inputs.
TEST_F(DialogCompositePinsTest, TheLastOutputCannotBeRemovedTheLastInputCan)
{
    Composite* c = block({"a"}, {"x"});
    DialogCompositePins outputs(QString(), c->outputSide(), nullptr);
    EXPECT_EQ(enabled(outputs), (QVector<bool>{true, true, false, false, false}));
    DialogCompositePins inputs(QString(), c->inputSide(), nullptr);
    EXPECT_EQ(enabled(inputs), (QVector<bool>{true, true, true, false, false}));
}

TEST_F(DialogCompositePinsTest, AddingRecordsAnAppendAndMakesItCurrent)
{
    Composite* c = block({"a"});
    DialogCompositePins dialog(QString(), c->inputSide(), nullptr);
    // The typed name is tidied before use: outer blanks go and the inner pair becomes one, giving
    // "new pin".
    clickWithName(dialog, "buttonAppend", "  new  pin ");
    EXPECT_EQ(rows(dialog), (QStringList{"a", "new pin"}));
    EXPECT_EQ(dialog.currentPinName(), QString("new pin"));
    ASSERT_EQ(dialog.edits().size(), 1);
    EXPECT_EQ(dialog.edits()[0].operation, DialogCompositePins::Append);
    // An append has no row to refer to and records -1.
    EXPECT_EQ(dialog.edits()[0].row, -1);
    EXPECT_EQ(dialog.edits()[0].text, QString("new pin"));
    // The list has two rows by now, but the composite still has its one pin.
    EXPECT_EQ(c->inputSide()->compositePinCount(), 1);
}

TEST_F(DialogCompositePinsTest, DoubleClickingARowAcceptsWithIt)
{
    DialogCompositePins dialog(QString(), block({"a", "b"})->inputSide(), nullptr);
    dialog.show();
    QListWidgetItem* b = list(dialog)->item(1);
    list(dialog)->setCurrentItem(b);
    // Emitting the signal does not select anything by itself, so the row is made current first, as
    // a real double click would do.
    emit list(dialog)->itemDoubleClicked(b);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.currentPinName(), QString("b"));
}

TEST_F(DialogCompositePinsTest, MovesAreRecordedOnlyWherePossible)
{
    DialogCompositePins dialog(QString(), block({"a", "b", "c"})->inputSide(), nullptr);
    EXPECT_FALSE(button(dialog, "buttonUp")->isEnabled());
    list(dialog)->setCurrentRow(2);
    EXPECT_FALSE(button(dialog, "buttonDown")->isEnabled());
    list(dialog)->setCurrentRow(0);
    button(dialog, "buttonDown")->click();
    EXPECT_EQ(rows(dialog), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(list(dialog)->currentRow(), 1);
    // The moved pin stays current, so this removes "a" at its new row 1 and not "b", which took
    // row 0.
    button(dialog, "buttonRemove")->click();
    EXPECT_EQ(rows(dialog), (QStringList{"b", "c"}));
    QList<DialogCompositePins::Edit> const log = dialog.edits();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].operation, DialogCompositePins::MoveDown);
    EXPECT_EQ(log[0].row, 0);
    EXPECT_EQ(log[1].operation, DialogCompositePins::Remove);
    // Each edit holds the row as it was when the edit was made: "a" moved down from 0 and was then
    // removed at 1. The log therefore makes sense only when replayed in order.
    EXPECT_EQ(log[1].row, 1);
    EXPECT_EQ(log[1].text, QString());
}

TEST_F(DialogCompositePinsTest, RenamingToBlanksRecordsNothing)
{
    DialogCompositePins dialog(QString(), block({"a"})->inputSide(), nullptr);
    clickWithName(dialog, "buttonEdit", "   ");
    // A name of blanks alone leaves no entry, so the valid rename below must be the first and only
    // one in the log.
    EXPECT_TRUE(dialog.edits().isEmpty());
    clickWithName(dialog, "buttonEdit", "b");
    EXPECT_EQ(rows(dialog), QStringList{"b"});
    ASSERT_EQ(dialog.edits().size(), 1);
    EXPECT_EQ(dialog.edits()[0].operation, DialogCompositePins::Rename);
    EXPECT_EQ(dialog.edits()[0].row, 0);
}

// The name dialog compares with the pins the side has, not with the list: the unchanged name of a
// pin is refused there, and only another name or Cancel leaves it.
TEST_F(DialogCompositePinsTest, RenamingToTheUnchangedNameIsRefusedByTheNameDialog)
{
    DialogCompositePins dialog(QString(), block({"a"})->inputSide(), &*window);
    auto const rename = answerNextModal([](QWidget* nameDialog) {
        // The refusal appears as a message box above the name dialog, so its answer is set up
        // inside the outer handler, before OK is clicked. The name dialog stays open after the
        // refusal and must be cancelled, or the click on the edit button would never return.
        Answer<QString> refusal = answerNextMessageBox(QMessageBox::Ok);
        nameDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(nameDialog->isVisible());
        nameDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        return refusal;
    });
    button(dialog, "buttonEdit")->click();
    ASSERT_TRUE(rename->came());
    EXPECT_EQ(rename->value()->value(), QString("Вход с таким именем уже существует."));
    EXPECT_TRUE(dialog.edits().isEmpty());
}

} // namespace
