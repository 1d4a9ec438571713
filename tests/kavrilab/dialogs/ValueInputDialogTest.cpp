// The value input dialog: reading the text in each notation, the OK button's 16-bit limit, what a
// user can type, and switching the notation.

#include "dialogs/ValueInputDialog.h"

#include "EventLoop.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// Finds the field by its type alone, so it relies on the dialog having a single line edit.
QLineEdit* lineEditOf(QWidget& dialog)
{
    return dialog.findChild<QLineEdit*>();
}

QPushButton* valueOkButtonOf(QWidget& dialog)
{
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The buttons are told apart by their label; null when none carries the text.
QRadioButton* radioButton(QWidget& dialog, QString const& text)
{
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The text goes in as a user's typing would, through the line edit's validator.
void type(QLineEdit* edit, QString const& text)
{
    for (QChar const c : text) {
        // The validator sees each character as it arrives, so a refused one is skipped and the
        // rest still go in. The tests that call setText() instead can put in a text that could not
        // be typed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Reading and accepting are judged apart: `ok` and `value` are what value() reports for the text,
// and `okEnabled` is whether the OK button lets it through. 65536 in decimal can be read but not
// accepted.
struct EntryCase {
    NumeralSystem system;
    char const* text;
    bool ok;
    quint64 value;
    bool okEnabled;
};

class ValueInputDialogEntry : public ::testing::TestWithParam<EntryCase> {
};

} // namespace

TEST_P(ValueInputDialogEntry, ReadsTheTextAndAcceptsSixteenBitsOnly)
{
    EntryCase const& entry = GetParam();
    ValueInputDialog dialog;
    dialog.setNumeralSystem(entry.system);
    lineEditOf(dialog)->setText(QString::fromUtf8(entry.text));
    // The OK button is looked at after the pending events have run, so an update that is still
    // queued counts as well.
    QCoreApplication::processEvents();
    // Starts as the opposite of the expected result, so the check fails if value() leaves the flag
    // untouched.
    bool ok = !entry.ok;
    EXPECT_EQ(dialog.value(&ok), entry.value);
    EXPECT_EQ(ok, entry.ok);
    EXPECT_EQ(valueOkButtonOf(dialog)->isEnabled(), entry.okEnabled);
}

// Two limits are probed: above 65535 a number is read but OK is off, and above
// 18446744073709551615, the largest 64-bit number, reading fails and gives 0. In CHR each
// character is one byte, the first being the highest: "AB" is 0x41 * 256 + 0x42 = 0x4142, and a
// third character exceeds 16 bits. The literal before "A" is split because the hex escape would
// otherwise take the A as a further digit.
INSTANTIATE_TEST_SUITE_P(Texts, ValueInputDialogEntry,
    ::testing::Values(
        EntryCase{DEC, "0", true, 0, true},
        EntryCase{DEC, "65535", true, 65535, true},
        EntryCase{DEC, "65536", true, 65536, false},
        EntryCase{DEC, "", false, 0, false},
        EntryCase{DEC, "18446744073709551615", true, 18446744073709551615ull, false},
        EntryCase{DEC, "18446744073709551616", false, 0, false},
        EntryCase{HEX, "0", true, 0, true},
        EntryCase{HEX, "FFFF", true, 0xFFFF, true},
        EntryCase{HEX, "ffff", true, 0xFFFF, true},
        EntryCase{HEX, "10000", true, 0x10000, false},
        EntryCase{HEX, "1FFFFFFFFFFFFFFFF", false, 0, false},
        EntryCase{BIN, "0", true, 0, true},
        EntryCase{BIN, "1111111111111111", true, 0xFFFF, true},
        EntryCase{BIN, "10000000000000000", true, 0x10000, false},
        EntryCase{BIN, "", false, 0, false},
        EntryCase{CHR, "\\0", true, 0, true},
        EntryCase{CHR, "\\xFF\\xFF", true, 0xFFFF, true},
        EntryCase{CHR, "AB", true, 0x4142, true},
        EntryCase{CHR, "ABC", true, 0x414243, false},
        EntryCase{CHR, "\\x41\\n", true, 0x410A, true},
        // A character above U+00FF counts as a zero byte.
        EntryCase{CHR, "\xD0\xAF" "A", true, 0x0041, true},
        EntryCase{CHR, "", false, 0, false}));

namespace {

// `shown` is what is left in the field after the keys of `typed`, with the refused ones missing.
struct TypingCase {
    NumeralSystem system;
    char const* typed;
    char const* shown;
};

class ValueInputDialogTyping : public ::testing::TestWithParam<TypingCase> {
};

} // namespace

TEST_P(ValueInputDialogTyping, RefusesCharactersOfNoDigitOfTheNotation)
{
    TypingCase const& typing = GetParam();
    ValueInputDialog dialog;
    dialog.setNumeralSystem(typing.system);
    // A new dialog shows "0", so the field is emptied first and the result comes from the typed
    // keys alone.
    lineEditOf(dialog)->clear();
    type(lineEditOf(dialog), QString::fromUtf8(typing.typed));
    EXPECT_EQ(lineEditOf(dialog)->text(), QString::fromUtf8(typing.shown));
}

// In decimal, "1a-2 x3" loses the a, the minus, the blank and the x, leaving 123. HEX takes both
// letter cases and keeps them as typed. CHR refuses none of these keys, not even a backslash
// sequence that is no complete escape.
INSTANTIATE_TEST_SUITE_P(Keys, ValueInputDialogTyping,
    ::testing::Values(
        TypingCase{DEC, "1a-2 x3", "123"},
        TypingCase{HEX, "1aG-fZ", "1af"},
        TypingCase{BIN, "10201", "1001"},
        TypingCase{CHR, "a\\x-1 ", "a\\x-1 "}));

namespace {

struct ShowCase {
    NumeralSystem system;
    quint64 value;
    char const* shown;
};

class ValueInputDialogShow : public ::testing::TestWithParam<ShowCase> {
};

// The titles the dialog is given, in both languages: once shown, the dialog leaves its title
// room beside the title bar's icon and buttons, so that a window manager draws it whole.
class ValueInputDialogTitle : public ::testing::TestWithParam<char const*> {};

TEST_P(ValueInputDialogTitle, HasRoomForItsTitle)
{
    ValueInputDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(GetParam()));
    dialog.show();
    // The width is read after the dialog has been shown and its events handled, when the layout
    // has settled.
    QApplication::processEvents();
    QFont bold = dialog.font();
    bold.setBold(true);
    int const bar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    // The title is measured in bold, and four title bar heights are added for the icon and the
    // buttons. With a title of 150 pixels and a bar of 30, the dialog must be at least 270 wide.
    EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 4 * bar);
    EXPECT_GE(dialog.width(), dialog.layout()->minimumSize().width());
}

INSTANTIATE_TEST_SUITE_P(Titles, ValueInputDialogTitle,
                         ::testing::Values("Фиксированное значение", "Fixed Value", "Ввод константы",
                                           "Enter Constant", "Ввод"));

} // namespace

// setValue() writes the text in the current notation, so the notation is set first. value() must
// then read the shown text back as the same number.
TEST_P(ValueInputDialogShow, ShowsTheValueWithoutLeadingZerosAndSelectsIt)
{
    ShowCase const& show = GetParam();
    ValueInputDialog dialog;
    dialog.setNumeralSystem(show.system);
    dialog.setValue(show.value);
    EXPECT_EQ(lineEditOf(dialog)->text(), QString::fromUtf8(show.shown));
    EXPECT_EQ(lineEditOf(dialog)->selectedText(), QString::fromUtf8(show.shown));
    EXPECT_EQ(dialog.value(), show.value);
}

// In CHR, 300 is 0x012C, the bytes 0x01 and 0x2C: the first is not printable and becomes \x01, the
// second is a comma. Zero still shows one digit, or \0 in CHR, instead of an empty field.
INSTANTIATE_TEST_SUITE_P(Values, ValueInputDialogShow,
    ::testing::Values(
        ShowCase{DEC, 0, "0"},
        ShowCase{DEC, 1234, "1234"},
        ShowCase{HEX, 0xABCD, "ABCD"},
        ShowCase{HEX, 0x00A, "A"},
        ShowCase{BIN, 5, "101"},
        ShowCase{CHR, 0, "\\0"},
        ShowCase{CHR, 300, "\\x01,"},
        ShowCase{CHR, 0x4142, "AB"}));

TEST(ValueInputDialog, IsBuiltWithItsTextsAndDecimalFirst)
{
    ValueInputDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ввод"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Введите значение."));
    EXPECT_TRUE(dialog.findChild<QGroupBox*>()->title().isEmpty());
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.numeralSystem(), DEC);
    // A missing button ends the test here, before the Dec button is followed through its pointer
    // below.
    for (char const* text : {"Dec", "Hex", "Bin", "Chr"})
        ASSERT_NE(radioButton(dialog, QString::fromLatin1(text)), nullptr) << text;
    EXPECT_TRUE(radioButton(dialog, QStringLiteral("Dec"))->isChecked());
    EXPECT_TRUE(valueOkButtonOf(dialog)->isEnabled());
}

// The number is carried from one notation to the next and only its text changes: 300 is the bytes
// 0x01 and 0x2C in CHR, 12C in HEX, and 300 again in DEC.
TEST(ValueInputDialog, SwitchingCarriesTheValueOver)
{
    ValueInputDialog dialog;
    dialog.setValue(300);
    dialog.setNumeralSystem(CHR);
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("\\x01,"));
    EXPECT_TRUE(radioButton(dialog, QStringLiteral("Chr"))->isChecked());
    dialog.setNumeralSystem(HEX);
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("12C"));
    dialog.setNumeralSystem(DEC);
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog.value(), 300u);
}

// An empty field has no value to carry over, so the switch falls back to 0, which can be accepted
// again.
TEST(ValueInputDialog, SwitchingAnUnreadableTextShowsZero)
{
    ValueInputDialog dialog;
    lineEditOf(dialog)->clear();
    dialog.setNumeralSystem(BIN);
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("0"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(valueOkButtonOf(dialog)->isEnabled());
}

TEST(ValueInputDialog, ClickingTheCurrentNotationKeepsTheTextAndSelectsIt)
{
    ValueInputDialog dialog;
    dialog.setValue(42);
    // setValue() has selected the text already, so the selection is dropped here; the one found
    // below must come from the click. The Dec button is checked before the click, so no change of
    // notation is involved.
    lineEditOf(dialog)->deselect();
    radioButton(dialog, QStringLiteral("Dec"))->click();
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("42"));
    EXPECT_EQ(lineEditOf(dialog)->selectedText(), QStringLiteral("42"));
    EXPECT_EQ(dialog.numeralSystem(), DEC);
}

TEST(ValueInputDialog, ClickingAnotherNotationSwitchesAndSelects)
{
    ValueInputDialog dialog;
    dialog.setValue(42);
    radioButton(dialog, QStringLiteral("Hex"))->click();
    EXPECT_EQ(dialog.numeralSystem(), HEX);
    EXPECT_EQ(lineEditOf(dialog)->text(), QStringLiteral("2A"));
    EXPECT_EQ(lineEditOf(dialog)->selectedText(), QStringLiteral("2A"));
    // The new notation's digits can be typed now.
    lineEditOf(dialog)->end(false);
    // The cursor was moved to the end without a selection, as typing over the selected "2A" would
    // replace it. The f is therefore appended, giving 2Af, which is 0x2AF or 687.
    type(lineEditOf(dialog), QStringLiteral("f"));
    EXPECT_EQ(dialog.value(), 0x2AFu);
}

TEST(ValueInputDialog, OkAcceptsTheTypedValueInTheChosenNotation)
{
    ValueInputDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Ввод константы"));
    dialog.setNumeralSystem(HEX);
    dialog.setValue(0x1234);
    answerNextModal([](QWidget* modal) {
        auto& shown = *static_cast<ValueInputDialog*>(modal);
        radioButton(shown, QStringLiteral("Bin"))->click();
        // The text is entered after the switch to Bin, because switching rewrites the field with
        // the carried value. "1011" is then read as 8 + 2 + 1 = 11.
        lineEditOf(shown)->setText(QStringLiteral("1011"));
        QCoreApplication::processEvents();
        valueOkButtonOf(shown)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The notation and the value have to remain readable after exec() has returned and the dialog
    // is hidden.
    EXPECT_EQ(dialog.numeralSystem(), BIN);
    EXPECT_EQ(dialog.value(), 11u);
}

TEST(ValueInputDialog, AValueAboveSixteenBitsCannotBeAccepted)
{
    ValueInputDialog dialog;
    answerNextModal([](QWidget* modal) {
        auto& shown = *static_cast<ValueInputDialog*>(modal);
        lineEditOf(shown)->setText(QStringLiteral("70000"));
        QCoreApplication::processEvents();
        valueOkButtonOf(shown)->click();
        // 70000 is above 65535, so OK is disabled and the click on it has no effect; the dialog is
        // still open.
        EXPECT_TRUE(shown.isVisible());
        // The call goes through QDialog, where reject() is public. Without it exec() would wait
        // on, since OK cannot close the dialog.
        static_cast<QDialog&>(shown).reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
