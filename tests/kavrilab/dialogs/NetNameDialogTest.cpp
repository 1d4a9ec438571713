// The net name dialog: the offered names, the OK button, completion, and the answer of getName.

#include "dialogs/NetNameDialog.h"

#include "EventLoop.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QComboBox* nameBoxOf(QWidget& dialog)
{
    return dialog.findChild<QComboBox*>("nameComboBox");
}

// The button box is looked up by type alone, so this relies on the dialog having a single one.
QPushButton* netNameOkButtonOf(QWidget& dialog)
{
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// As a user's typing, so that the completer sees it.
void typeName(QWidget& dialog, QString const& text)
{
    for (QChar const c : text) {
        // The line edit inserts the event's text, so the key code can stay 0 for whichever
        // character is typed. The text goes in at the cursor and replaces a selection; nothing is
        // cleared beforehand.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(nameBoxOf(dialog)->lineEdit(), &press);
    }
}

QStringList offeredNames(QWidget& dialog)
{
    QComboBox* box = nameBoxOf(dialog);
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

TEST(NetNameDialog, ShowsItsTitleAndLabelWithoutContextHelp)
{
    NetNameDialog dialog({});
    EXPECT_EQ(dialog.windowTitle(), QString("Название сети"));
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->text(), QString("Название"));
    EXPECT_TRUE(nameBoxOf(dialog)->isEditable());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
}

// The height stays at the size hint: a resize to 400 by 200 takes the 400 and drops the 200.
TEST(NetNameDialog, GrowsOnlyInWidth)
{
    NetNameDialog dialog({});
    dialog.resize(400, 200);
    EXPECT_EQ(dialog.size(), QSize(400, dialog.sizeHint().height()));
}

// The order goes by character code, not by alphabet: B is 0x42, a is 0x61 and b is 0x62, so "B"
// comes before "a".
TEST(NetNameDialog, OffersTheNamesSortedUpperCaseFirst)
{
    NetNameDialog dialog({"b", "B", "a"});
    EXPECT_EQ(offeredNames(dialog), (QStringList{"B", "a", "b"}));
}

// Blanks count as text: two spaces enable OK, so names are not trimmed for this check. Each typing
// step starts from an emptied field, which shows both changes of the button.
TEST(NetNameDialog, OkIsEnabledWhileTheTextIsNotEmpty)
{
    NetNameDialog dialog({"N"});
    dialog.setName(QString());
    EXPECT_FALSE(netNameOkButtonOf(dialog)->isEnabled());
    typeName(dialog, "x");
    EXPECT_TRUE(netNameOkButtonOf(dialog)->isEnabled());
    nameBoxOf(dialog)->lineEdit()->clear();
    EXPECT_FALSE(netNameOkButtonOf(dialog)->isEnabled());
    typeName(dialog, "  ");
    EXPECT_TRUE(netNameOkButtonOf(dialog)->isEnabled());
}

// What the completer offers for a typed prefix, in its order.
QStringList completionsOf(QWidget& dialog, QString const& prefix)
{
    QCompleter* completer = nameBoxOf(dialog)->lineEdit()->completer();
    completer->setCompletionPrefix(prefix);
    QStringList offered;
    // setCurrentRow() returns false past the last match, which ends the loop; with no match at all
    // it fails at row 0 and the list stays empty.
    for (int row = 0; completer->setCurrentRow(row); ++row)
        offered << completer->currentCompletion();
    return offered;
}

// For "n" both "Net1" and "NET" are left out because of their first letter. For "Ne" just "Net1"
// remains, since "NET" differs in its second letter.
TEST(NetNameDialog, CompletionOffersOnlyNamesOfTheSameLetterCase)
{
    NetNameDialog dialog({"net2", "Net1", "NET", "net3"});
    EXPECT_EQ(completionsOf(dialog, "n"), (QStringList{"net2", "net3"}));
    EXPECT_EQ(completionsOf(dialog, "Ne"), QStringList{"Net1"});
    EXPECT_EQ(completionsOf(dialog, "x"), QStringList());
}

TEST(NetNameDialog, GetNameShowsTheTitleAndTheInitialNameSelected)
{
    // The title and the selected text.
    auto const shown = answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<NetNameDialog*>(modal);
        // ASSERT_NE would not compile here, because it returns without a value and this lambda
        // returns a list. Hence the check that does not stop, followed by an explicit return.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return QStringList();
        QStringList const seen{dialog->windowTitle(), nameBoxOf(*dialog)->lineEdit()->selectedText()};
        dialog->accept();
        return seen;
    });
    EXPECT_EQ(NetNameDialog::getName(nullptr, "Переименовать", {"A", "N"}, "N"), QString("N"));
    // The answer ran inside getName(), so what it saw can be read once that call is back.
    EXPECT_EQ(shown->value(), (QStringList{"Переименовать", "N"}));
}

// The name is not among the offered ones and has a blank at either end; both must survive. The
// field starts empty, so the typed text is the whole text.
TEST(NetNameDialog, GetNameReturnsANewNameAsTyped)
{
    answerNextModal([](QWidget* modal) {
        typeName(*modal, " new net ");
        netNameOkButtonOf(*modal)->click();
    });
    EXPECT_EQ(NetNameDialog::getName(nullptr, "Переименовать", {"N"}, QString()), QString(" new net "));
}

// isNull() is asked because a null QString compares equal to an empty one, so a comparison could
// not tell the two apart.
TEST(NetNameDialog, CancelledGetNameReturnsANullString)
{
    rejectNextDialog();
    EXPECT_TRUE(NetNameDialog::getName(nullptr, "Переименовать", {"N"}, "N").isNull());
}

} // namespace
