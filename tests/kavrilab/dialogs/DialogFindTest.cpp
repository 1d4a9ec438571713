// The find dialog: its form, the find button's enabling, the history and the find signal.

#include "dialogs/DialogFind.h"

#include "EventLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the find dialog through its named child widgets and checks what its signal, getters and
// history report afterwards. The helpers look up the combo box and the find button by object name;
// searchFor sets a text and clicks the button, while pressFindKey delivers a key event to the line
// edit. Each test builds its own dialog, and the expected histories hold only the searches of that
// test.
QComboBox* findBoxOf(DialogFind& dialog)
{
    return dialog.findChild<QComboBox*>("comboBox");
}

QPushButton* findButtonOf(DialogFind& dialog)
{
    return dialog.findChild<QPushButton*>("pushButtonFind");
}

QStringList findHistoryOf(DialogFind& dialog)
{
    QComboBox* box = findBoxOf(dialog);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// click() does nothing on a disabled button, so the text has to be set first and must already have
// enabled the button for the search to happen.
void searchFor(DialogFind& dialog, QString const& text)
{
    findBoxOf(dialog)->setEditText(text);
    findButtonOf(dialog)->click();
}

// As a user's typing into the text.
void pressFindKey(DialogFind& dialog, int key, QString const& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Sent straight to the line edit, so the dialog need not be shown or have the focus.
    QApplication::sendEvent(findBoxOf(dialog)->lineEdit(), &press);
}

TEST(DialogFind, StartsWithItsFormAndNothingToFind)
{
    DialogFind dialog;
    pumpUpdatePass();
    EXPECT_EQ(dialog.windowTitle(), QString("Найти"));
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->text(), QString("Чт&о:"));
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->buddy(), findBoxOf(dialog));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("checkBoxCase")->text(), QString("С у&четом регистра"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("checkBoxBackward")->text(), QString("Искать на&зад"));
    EXPECT_EQ(findButtonOf(dialog)->text(), QString("&Найти"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("pushButtonClose")->text(), QString("Закрыть"));
    EXPECT_TRUE(findButtonOf(dialog)->isDefault());
    EXPECT_FALSE(findButtonOf(dialog)->isEnabled());
    EXPECT_TRUE(findBoxOf(dialog)->isEditable());
    // The default completer of an editable QComboBox ignores case and completes in place, so it
    // could replace a typed text with an older entry.
    EXPECT_EQ(findBoxOf(dialog)->completer(), nullptr);
    EXPECT_FALSE(dialog.isCaseSensitive());
    EXPECT_FALSE(dialog.isBackward());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
}

TEST(DialogFind, FindButtonIsEnabledWhileThereIsText)
{
    DialogFind dialog;
    pressFindKey(dialog, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(findButtonOf(dialog)->isEnabled());
    // Backspace removes the only character, so the button has to follow the text back to empty.
    pressFindKey(dialog, Qt::Key_Backspace);
    EXPECT_FALSE(findButtonOf(dialog)->isEnabled());
}

TEST(DialogFind, FindButtonEmitsFindWithTextAndOptions)
{
    DialogFind dialog;
    int finds = 0;
    QObject::connect(&dialog, &DialogFind::find, [&finds] { ++finds; });
    dialog.findChild<QCheckBox*>("checkBoxCase")->setChecked(true);
    dialog.findChild<QCheckBox*>("checkBoxBackward")->setChecked(true);
    searchFor(dialog, QStringLiteral("Counter"));
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(dialog.findText(), QString("Counter"));
    EXPECT_TRUE(dialog.isCaseSensitive());
    EXPECT_TRUE(dialog.isBackward());
}

TEST(DialogFind, HistoryKeepsTheLastTenDistinctTextsNewestFirst)
{
    DialogFind dialog;
    for (int i = 1; i <= 11; ++i)
        searchFor(dialog, QStringLiteral("t%1").arg(i));
    // After t1 to t11 the list runs from t11 to t2, as t1 fell out. Repeating t5 moves it to the
    // front without dropping an entry; T5 differs in case, so it is a new entry and pushes out t2.
    searchFor(dialog, QStringLiteral("t5"));
    searchFor(dialog, QStringLiteral("T5"));
    EXPECT_EQ(findHistoryOf(dialog),
              (QStringList{"T5", "t5", "t11", "t10", "t9", "t8", "t7", "t6", "t4", "t3"}));
    EXPECT_EQ(findBoxOf(dialog)->currentIndex(), 0);
    EXPECT_EQ(dialog.findText(), QString("T5"));
}

TEST(DialogFind, CloseHidesAndTheNextUseSelectsThePreviousText)
{
    DialogFind dialog;
    dialog.show();
    searchFor(dialog, QStringLiteral("timer"));
    dialog.findChild<QPushButton*>("pushButtonClose")->click();
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.focusFindText();
    dialog.selectFindText();
    // The text outlives the hiding, and selecting it lets the next typing replace it.
    EXPECT_EQ(findBoxOf(dialog)->lineEdit()->selectedText(), QString("timer"));
    EXPECT_EQ(findHistoryOf(dialog), QStringList{"timer"});
}

} // namespace
