// The comment label dialog: the record shown and read back, what each control changes in it, and
// the outcome of OK and Cancel.

#include "dialogs/DialogCommentLabel.h"

#include "dialogs/ColorButton.h"

#include "EventLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills a DialogCommentLabel through setProperties(), works its child widgets as a user would, and
// compares what properties() returns with an expected record. Widgets are reached through widget()
// by class and object name together, so renaming a widget or changing its class in the form breaks
// these tests. The expected records start as copies of the record given to the dialog, so an
// unwanted change in another field fails a whole-record comparison too. A dialog that opens on a
// click is answered by a handler set up before that click, because the click returns only when the
// dialog has closed.
template <typename T>
T* widget(QWidget& dialog, char const* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    // The expectation records which name was not found but does not leave the function, since
    // gtest's ASSERT macros cannot be used where a value is returned. The null pointer then goes
    // to the caller.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A record unlike the defaults in every field, in fonts this machine has.
CommentLabelProperties sampleProperties()
{
    CommentLabelProperties properties;
    properties.text = QString("Насос 1\nдавление");
    properties.fontFamily = QString("DejaVu Serif");
    properties.fontPixelSize = 23;
    // Read as alpha, red, green, blue this is ff, 10, 20, 30. No two of the nine colour bytes in
    // these three fields are equal, so swapped channels or swapped fields show up in a comparison.
    properties.textColor = 0xff102030;
    properties.outlineColor = 0xff405060;
    properties.fillColor = 0xff708090;
    properties.outline = false;
    properties.fill = true;
    // The flags are 2 | 64 = 66, which the dialog shows as row 2 in both alignment boxes.
    properties.alignment = Qt::AlignRight | Qt::AlignBottom;
    return properties;
}

// Chooses `chosen` in the next colour dialog; the answer keeps its title.
Answer<QString> chooseInNextColorDialog(QColor const& chosen)
{
    // Must be called before the click that opens the colour dialog; the tests read the title from
    // the answer after that click has returned.
    return answerNextModal([chosen](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no colour dialog";
            // The unexpected modal widget is closed all the same, so that the code waiting for it
            // can go on and the test ends with a failure and not a hang.
            modal->close();
            return QString();
        }
        QString const title = dialog->windowTitle();
        // Accepting takes the colour that is current at that moment, so the colour has to be set
        // first.
        dialog->setCurrentColor(chosen);
        dialog->accept();
        return title;
    });
}

// The event goes straight to the target and is handled before sendEvent() returns, so neither
// focus nor a visible window is needed. It may live on the stack because sendEvent(), unlike
// postEvent(), does not take ownership.
void pressKey(QWidget* target, int key, QString const& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// One round trip through the dialog: the record put in, the rows both alignment boxes must then
// show, and the record that must come out.
struct RecordCase {
    char const* name;
    std::function<void(CommentLabelProperties&)> given;
    int horizontalRow;
    int verticalRow;
    // Applied to a copy of the record already changed by `given`, so it states just the difference
    // the dialog makes. An empty function means the record comes back unchanged.
    std::function<void(CommentLabelProperties&)> readBack;
};

class DialogCommentLabelRecord : public ::testing::TestWithParam<RecordCase> {
};

// The opposite direction of RecordCase: the rows are the input and the flags, written as one
// number, are the expected result.
struct AlignmentCase {
    int horizontalRow;
    int verticalRow;
    int alignment;
};

class DialogCommentLabelAlignment : public ::testing::TestWithParam<AlignmentCase> {
};

struct ColorCase {
    char const* button;
    char const* title;
    // A pointer to member lets one test body change whichever field belongs to the button under
    // test.
    QRgb CommentLabelProperties::*field;
};

class DialogCommentLabelColor : public ::testing::TestWithParam<ColorCase> {
};

// Lets the cases write flags as plain numbers, including mixes no row stands for: 132 is 4 | 128,
// centred both ways, and 1 | 2 is left and right at once.
void setAlignment(CommentLabelProperties& p, int alignment)
{
    p.alignment = Qt::Alignment(alignment);
}

} // namespace

TEST(DialogCommentLabel, ShowsTheRecord)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    EXPECT_EQ(widget<QTextEdit>(dialog, "textEdit")->toPlainText(), QString("Насос 1\nдавление"));
    EXPECT_EQ(widget<QFontComboBox>(dialog, "fontComboBox")->currentFont().family(), QString("DejaVu Serif"));
    // The font box is editable, so its text and its current font are separate states; both have to
    // follow the record.
    EXPECT_EQ(widget<QFontComboBox>(dialog, "fontComboBox")->currentText(), QString("DejaVu Serif"));
    EXPECT_EQ(widget<QSpinBox>(dialog, "spinBoxFontPixelSize")->value(), 23);
    EXPECT_EQ(colorButtonColor(widget<QToolButton>(dialog, "toolButtonTextColor")), 0xff102030u);
    EXPECT_EQ(colorButtonColor(widget<QToolButton>(dialog, "toolButtonOutlineColor")), 0xff405060u);
    EXPECT_EQ(colorButtonColor(widget<QToolButton>(dialog, "toolButtonFillColor")), 0xff708090u);
    EXPECT_FALSE(widget<QCheckBox>(dialog, "checkBoxOutline")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(dialog, "checkBoxFill")->isChecked());
    EXPECT_EQ(widget<QComboBox>(dialog, "comboBoxHorAlignment")->currentText(), QString("По правому краю"));
    EXPECT_EQ(widget<QComboBox>(dialog, "comboBoxVerAlignment")->currentText(), QString("По нижнему краю"));
}

// Checks the rows before reading back, so a wrong choice of row can be told from a wrong reading
// of it. The fields are compared one by one to make a failure name the field.
TEST_P(DialogCommentLabelRecord, ReadsBackAsShown)
{
    CommentLabelProperties given = sampleProperties();
    GetParam().given(given);
    // Copied only after `given` was changed; copied earlier, it would lack the change and each
    // readBack would have to repeat it.
    CommentLabelProperties expected = given;
    GetParam().readBack(expected);

    DialogCommentLabel dialog;
    dialog.setProperties(given);
    EXPECT_EQ(widget<QComboBox>(dialog, "comboBoxHorAlignment")->currentIndex(), GetParam().horizontalRow);
    EXPECT_EQ(widget<QComboBox>(dialog, "comboBoxVerAlignment")->currentIndex(), GetParam().verticalRow);
    CommentLabelProperties const read = dialog.properties();
    EXPECT_EQ(read.text, expected.text);
    EXPECT_EQ(read.fontFamily, expected.fontFamily);
    EXPECT_EQ(read.fontPixelSize, expected.fontPixelSize);
    EXPECT_EQ(read.textColor, expected.textColor);
    EXPECT_EQ(read.outlineColor, expected.outlineColor);
    EXPECT_EQ(read.fillColor, expected.fillColor);
    EXPECT_EQ(read.outline, expected.outline);
    EXPECT_EQ(read.fill, expected.fill);
    // Compared as numbers so that a failure prints the flag values.
    EXPECT_EQ(int(read.alignment), int(expected.alignment));
}

// Flags no row stands for are brought to the nearest row and read back as that row's flags. With 0
// the rows are 0 and 0, read as 1 | 32 = 33; 8 | 128 = 136 comes back as 129; 1 | 2 | 64 = 67 as
// 65, left winning over right; 4 | 32 | 64 = 100 as 36, top winning over bottom. Sizes are held to
// the spin box range, so 150 gives 99 and -5 gives 0. A font family that is missing or empty still
// comes back as given.
INSTANTIATE_TEST_SUITE_P(Records, DialogCommentLabelRecord,
    ::testing::Values(
        RecordCase{"Sample", [](CommentLabelProperties&) {}, 2, 2, [](CommentLabelProperties&) {}},
        RecordCase{"Defaults",
            [](CommentLabelProperties& p) {
                // Replaces the whole sample, not one field. Rows 0 and 0 with nothing to correct
                // mean that the default alignment is expected to be left and top, 33.
                p = CommentLabelProperties();
                p.fontFamily = QString("Liberation Sans");
            },
            0, 0, [](CommentLabelProperties&) {}},
        RecordCase{"CentredBothWays", [](CommentLabelProperties& p) { setAlignment(p, 132); }, 1, 1,
            [](CommentLabelProperties&) {}},
        RecordCase{"NoAlignment", [](CommentLabelProperties& p) { setAlignment(p, 0); }, 0, 0,
            [](CommentLabelProperties& p) { setAlignment(p, 33); }},
        RecordCase{"JustifyIsLeft", [](CommentLabelProperties& p) { setAlignment(p, 8 | 128); }, 0, 1,
            [](CommentLabelProperties& p) { setAlignment(p, 1 | 128); }},
        RecordCase{"LeftAndRightIsLeft", [](CommentLabelProperties& p) { setAlignment(p, 1 | 2 | 64); }, 0,
            2, [](CommentLabelProperties& p) { setAlignment(p, 1 | 64); }},
        RecordCase{"TopAndBottomIsTop", [](CommentLabelProperties& p) { setAlignment(p, 4 | 32 | 64); }, 1,
            0, [](CommentLabelProperties& p) { setAlignment(p, 4 | 32); }},
        RecordCase{"SizeAboveRange", [](CommentLabelProperties& p) { p.fontPixelSize = 150; }, 2, 2,
            [](CommentLabelProperties& p) { p.fontPixelSize = 99; }},
        RecordCase{"SizeZero", [](CommentLabelProperties& p) { p.fontPixelSize = 0; }, 2, 2,
            [](CommentLabelProperties&) {}},
        RecordCase{"SizeNegative", [](CommentLabelProperties& p) { p.fontPixelSize = -5; }, 2, 2,
            [](CommentLabelProperties& p) { p.fontPixelSize = 0; }},
        RecordCase{"TranslucentColoursLeftAsShownComeBackUnchanged",
            [](CommentLabelProperties& p) {
                // Alphas of 00, 80 and fe: none is opaque, and each must survive as long as no new
                // colour is chosen for its button.
                p.textColor = 0x00102030;
                p.outlineColor = 0x80405060;
                p.fillColor = 0xfe708090;
            },
            2, 2, [](CommentLabelProperties&) {}},
        RecordCase{"EmptyTextNoBox",
            [](CommentLabelProperties& p) {
                // The sample has its outline off already, so the fill is the flag that really
                // changes here.
                p.text.clear();
                p.outline = false;
                p.fill = false;
            },
            2, 2, [](CommentLabelProperties&) {}},
        RecordCase{"OutlineOnly",
            [](CommentLabelProperties& p) {
                p.outline = true;
                p.fill = false;
            },
            2, 2, [](CommentLabelProperties&) {}},
        RecordCase{"MissingFontFamilyKept",
            [](CommentLabelProperties& p) { p.fontFamily = QString("Kavrilab No Such Family"); }, 2, 2,
            [](CommentLabelProperties&) {}},
        RecordCase{"EmptyFontFamilyKept", [](CommentLabelProperties& p) { p.fontFamily.clear(); }, 2, 2,
            [](CommentLabelProperties&) {}},
        RecordCase{"LineBreaksAndSpacesKept", [](CommentLabelProperties& p) { p.text = QString("  a\n\n b  \n"); },
            2, 2, [](CommentLabelProperties&) {}}),
    [](::testing::TestParamInfo<RecordCase> const& info) { return std::string(info.param.name); });

// Changes the boxes after the record was shown, so the flags must come from the rows as they are
// now and not from the 66 that was given.
TEST_P(DialogCommentLabelAlignment, RowsGiveTheFlags)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    widget<QComboBox>(dialog, "comboBoxHorAlignment")->setCurrentIndex(GetParam().horizontalRow);
    widget<QComboBox>(dialog, "comboBoxVerAlignment")->setCurrentIndex(GetParam().verticalRow);
    CommentLabelProperties expected = sampleProperties();
    expected.alignment = Qt::Alignment(GetParam().alignment);
    EXPECT_TRUE(dialog.properties() == expected) << int(dialog.properties().alignment);
}

// The flags are the sum of a horizontal part, 1, 4 or 2 for rows 0, 1 and 2, and a vertical part,
// 32, 128 or 64. Rows 1 and 2 give 4 + 64 = 68. The last case is the sample's own pair, where
// setting the rows changes nothing.
INSTANTIATE_TEST_SUITE_P(Rows, DialogCommentLabelAlignment,
    ::testing::Values(AlignmentCase{0, 0, 33}, AlignmentCase{1, 0, 36}, AlignmentCase{2, 0, 34},
        AlignmentCase{0, 1, 129}, AlignmentCase{1, 1, 132}, AlignmentCase{2, 1, 130}, AlignmentCase{0, 2, 65},
        AlignmentCase{1, 2, 68}, AlignmentCase{2, 2, 66}));

// The order of the rows matters as much as their texts, since the other tests and the expected
// flags go by row number.
TEST(DialogCommentLabel, AlignmentRowTexts)
{
    DialogCommentLabel dialog;
    QComboBox* horizontal = widget<QComboBox>(dialog, "comboBoxHorAlignment");
    QComboBox* vertical = widget<QComboBox>(dialog, "comboBoxVerAlignment");
    ASSERT_EQ(horizontal->count(), 3);
    ASSERT_EQ(vertical->count(), 3);
    EXPECT_EQ(horizontal->itemText(0), QString("По левому краю"));
    EXPECT_EQ(horizontal->itemText(1), QString("По центру"));
    EXPECT_EQ(horizontal->itemText(2), QString("По правому краю"));
    EXPECT_EQ(vertical->itemText(0), QString("По верхнему краю"));
    EXPECT_EQ(vertical->itemText(1), QString("По центру"));
    EXPECT_EQ(vertical->itemText(2), QString("По нижнему краю"));
}

TEST(DialogCommentLabel, TypedTextIsRead)
{
    DialogCommentLabel dialog;
    CommentLabelProperties given = sampleProperties();
    // Starts from an empty text, so that what is read back consists of the typed characters alone.
    given.text.clear();
    dialog.setProperties(given);
    QTextEdit* edit = widget<QTextEdit>(dialog, "textEdit");
    // The editor inserts the text an event carries, so the key code can stay 0 for ordinary
    // characters.
    for (QChar const c : QString("Ток"))
        pressKey(edit, 0, QString(c));
    // Return starts a new paragraph, which plain text gives back as "\n" and not as the "\r" sent
    // with the key.
    pressKey(edit, Qt::Key_Return, QString("\r"));
    pressKey(edit, 0, QString("2"));
    CommentLabelProperties expected = given;
    expected.text = QString("Ток\n2");
    EXPECT_TRUE(dialog.properties() == expected) << dialog.properties().text.toStdString();
}

TEST(DialogCommentLabel, ChosenFontFamilyIsRead)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    QFontComboBox* fonts = widget<QFontComboBox>(dialog, "fontComboBox");
    int const row = fonts->findText(QString("Liberation Mono"));
    // findText() gives -1 for a family that is not in the box; the test stops here because
    // selecting row -1 would clear the choice.
    ASSERT_GE(row, 0);
    fonts->setCurrentIndex(row);
    CommentLabelProperties expected = sampleProperties();
    expected.fontFamily = QString("Liberation Mono");
    EXPECT_TRUE(dialog.properties() == expected) << dialog.properties().fontFamily.toStdString();
}

// A missing family is kept in the record only until the user picks another one; from then on the
// box decides.
TEST(DialogCommentLabel, FontChosenInPlaceOfAMissingOneIsRead)
{
    DialogCommentLabel dialog;
    CommentLabelProperties given = sampleProperties();
    given.fontFamily = QString("Kavrilab No Such Family");
    dialog.setProperties(given);
    QFontComboBox* fonts = widget<QFontComboBox>(dialog, "fontComboBox");
    int const row = fonts->findText(QString("Liberation Mono"));
    ASSERT_GE(row, 0);
    // If the box already stood on this row, setting it again would signal no change and the test
    // would prove nothing.
    ASSERT_NE(fonts->currentIndex(), row);
    fonts->setCurrentIndex(row);
    EXPECT_EQ(dialog.properties().fontFamily, QString("Liberation Mono"));
}

// Without setProperties() there is no given family to keep, so properties() has to take the one
// the font box shows.
TEST(DialogCommentLabel, FontFamilyOfAnUnfilledDialogIsTheFontBoxes)
{
    DialogCommentLabel dialog;
    QString const shown = widget<QFontComboBox>(dialog, "fontComboBox")->currentFont().family();
    // Rules out that the comparison below passes with two empty names.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(dialog.properties().fontFamily, shown);
}

// The range 0 to 99 is the one that the SizeAboveRange and SizeNegative records rely on. Three
// steps from 23 give 26, and the "px" is part of the shown text, not of the value.
TEST(DialogCommentLabel, SizeSpinBox)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    QSpinBox* size = widget<QSpinBox>(dialog, "spinBoxFontPixelSize");
    EXPECT_EQ(size->minimum(), 0);
    EXPECT_EQ(size->maximum(), 99);
    EXPECT_EQ(size->text(), QString("23px"));
    size->stepBy(3);
    CommentLabelProperties expected = sampleProperties();
    expected.fontPixelSize = 26;
    EXPECT_TRUE(dialog.properties() == expected) << dialog.properties().fontPixelSize;
}

TEST(DialogCommentLabel, CheckBoxesGiveTheFlagsAlone)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    widget<QCheckBox>(dialog, "checkBoxOutline")->click();
    CommentLabelProperties expected = sampleProperties();
    expected.outline = true;
    EXPECT_TRUE(dialog.properties() == expected);
    widget<QCheckBox>(dialog, "checkBoxFill")->click();
    // `expected` still has the outline switched on by the first click, so this also checks that
    // the second click leaves it alone.
    expected.fill = false;
    EXPECT_TRUE(dialog.properties() == expected);
}

TEST_P(DialogCommentLabelColor, ButtonChangesItsColourOnly)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    // Set up before the click, which opens the colour dialog and comes back only after it was
    // accepted.
    Answer<QString> const title = chooseInNextColorDialog(QColor(0xc0, 0xff, 0xee));
    widget<QToolButton>(dialog, GetParam().button)->click();
    EXPECT_EQ(title->value(), QString(GetParam().title));
    CommentLabelProperties expected = sampleProperties();
    // The member access and the call bind tighter than `.*`, so this sets the field that
    // GetParam().field points to. The chosen colour has no alpha of its own and comes back opaque:
    // ff before c0, ff, ee.
    expected.*GetParam().field = 0xffc0ffee;
    EXPECT_TRUE(dialog.properties() == expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogCommentLabelColor,
    ::testing::Values(ColorCase{"toolButtonTextColor", "Цвет текста", &CommentLabelProperties::textColor},
        ColorCase{"toolButtonOutlineColor", "Цвет рамки", &CommentLabelProperties::outlineColor},
        ColorCase{"toolButtonFillColor", "Цвет фона", &CommentLabelProperties::fillColor}));

// The counterpart of the record with translucent colours left as shown: once a colour is chosen,
// the old alpha 80 is dropped with the old colour, while the text colour stays as given.
TEST(DialogCommentLabel, TranslucentColourChosenAnewComesBackAsChosen)
{
    DialogCommentLabel dialog;
    CommentLabelProperties given = sampleProperties();
    given.fillColor = 0x80708090;
    dialog.setProperties(given);
    chooseInNextColorDialog(QColor(0xc0, 0xff, 0xee));
    widget<QToolButton>(dialog, "toolButtonFillColor")->click();
    EXPECT_EQ(dialog.properties().fillColor, 0xffc0ffeeu);
    EXPECT_EQ(dialog.properties().textColor, given.textColor);
}

TEST(DialogCommentLabel, ColourCanBeChosenWithItsBoxClear)
{
    DialogCommentLabel dialog;
    CommentLabelProperties given = sampleProperties();
    given.outline = false;
    dialog.setProperties(given);
    // A click on a disabled button does nothing, so without this the colour dialog would never
    // open and the cause would be hard to see.
    EXPECT_TRUE(widget<QToolButton>(dialog, "toolButtonOutlineColor")->isEnabled());
    chooseInNextColorDialog(QColor(Qt::red));
    widget<QToolButton>(dialog, "toolButtonOutlineColor")->click();
    EXPECT_EQ(dialog.properties().outlineColor, 0xffff0000u);
    EXPECT_FALSE(dialog.properties().outline);
}

TEST(DialogCommentLabel, OkAccepts)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    // Handed over before exec(), which blocks until the dialog is closed; the OK click has to come
    // from inside that loop.
    answerNextModal([](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.properties() == sampleProperties());
}

TEST(DialogCommentLabel, CancelRejectsAfterEdits)
{
    DialogCommentLabel dialog;
    dialog.setProperties(sampleProperties());
    auto const label = answerNextModal([](QWidget* modal) {
        // Runs while the label dialog is open and sets up a second answer for the colour dialog on
        // top of it. Its result is returned from the outer handler, which makes `label` an answer
        // holding an answer.
        Answer<QString> title = chooseInNextColorDialog(QColor(Qt::red));
        widget<QToolButton>(*modal, "toolButtonFillColor")->click();
        widget<QCheckBox>(*modal, "checkBoxOutline")->click();
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        return title;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Stops the test if the outer handler never ran, because the next line reads through both
    // answers.
    ASSERT_TRUE(label->came());
    EXPECT_EQ(label->value()->value(), QString("Цвет фона"));
}

TEST(DialogCommentLabel, EscapeRejects)
{
    DialogCommentLabel dialog;
    // Sent to the dialog itself, whose own key handling turns Escape into a rejection.
    answerNextModal([](QWidget* modal) { pressKey(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(DialogCommentLabel, WindowHasNoContextHelpButton)
{
    DialogCommentLabel dialog;
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.windowTitle(), QString("Свойства надписи"));
}
