// The pin name dialog: its title from the side, the simplified text, and the refusal of a name the
// side has.

#include "dialogs/DialogPinText.h"

#include "EditorTest.h"

#include "items/Composite.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the rename dialog against a composite block whose input side already has the pin name
// "Насос 1" and whose output side has "x". A test builds the dialog for one of the two sides, and
// confirm then enters a name and presses Ok without running a modal loop. The outcome is read from
// the dialog's result, text and visibility.
class DialogPinTextTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        block = addComposite(scene(), 0, 0, "c");
        setPinNames(block->inputSide(), {"Насос 1"});
        setPinNames(block->outputSide(), {"x"});
    }

    static void confirm(DialogPinText& dialog, QString const& typed)
    {
        dialog.findChild<QLineEdit*>()->setText(typed);
        // Clicking the button takes the same path as a user's Ok, so the dialog's own check of the
        // name runs before it accepts.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    Composite* block = nullptr;
};

TEST_F(DialogPinTextTest, TitleAndTextComeFromTheSideAndTheCaller)
{
    DialogPinText inputs("a", block->inputSide(), nullptr);
    EXPECT_EQ(inputs.windowTitle(), QString("Переименовать вход"));
    EXPECT_EQ(inputs.findChild<QLineEdit*>()->text(), QString("a"));
    EXPECT_EQ(inputs.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_FALSE(inputs.windowFlags() & Qt::WindowContextHelpButtonHint);
    DialogPinText outputs("a", block->outputSide(), nullptr);
    EXPECT_EQ(outputs.windowTitle(), QString("Переименовать выход"));
}

TEST_F(DialogPinTextTest, BlanksAreSimplifiedAndACaseVariantIsAccepted)
{
    DialogPinText dialog(QString(), block->inputSide(), nullptr);
    confirm(dialog, "  насос   1 ");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Outer blanks go and inner runs shrink to one, but the small first letter stays; it alone
    // makes the name differ from "Насос 1".
    EXPECT_EQ(dialog.text(), QString("насос 1"));
}

TEST_F(DialogPinTextTest, ANameOfTheSideIsRefusedAndTheDialogStays)
{
    DialogPinText dialog("Насос 1", block->inputSide(), &*window);
    dialog.show();
    // Prepared before the confirmation, because the message box appears while confirm is still
    // running.
    Answer<QString> const refusal = answerNextMessageBox(QMessageBox::Ok);
    // Simplified, this is exactly "Насос 1", so the comparison has to use the simplified text, not
    // the typed one.
    confirm(dialog, " Насос  1");
    EXPECT_EQ(refusal->value(), QString("Вход с таким именем уже существует."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(DialogPinTextTest, AnEmptyNameIsTheCallersAffair)
{
    DialogPinText dialog("x", block->outputSide(), nullptr);
    confirm(dialog, "   ");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Three blanks simplify to an empty text, which compares equal to a null QString.
    EXPECT_EQ(dialog.text(), QString());
}

} // namespace
