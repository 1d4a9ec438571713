// The colour swatch buttons: the colour kept in the icon, and the colour dialog a click opens.

#include "dialogs/ColorButton.h"

#include "EventLoop.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct SwatchCase {
    QRgb shown;
    QRgb read;
};

class ColorButtonSwatch : public ::testing::TestWithParam<SwatchCase> {
};

struct DialogAnswer {
    QString title;
    QRgb initialColor = 0;
    bool parentIsWindow = false;
    bool alphaChannel = true;
};

// Answers the next colour dialog by choosing `chosen` and accepting, or by cancelling when `chosen`
// is invalid; the answer keeps what the dialog showed.
Answer<DialogAnswer> answerColorDialog(QColor const& chosen, QWidget* expectedParent)
{
    return answerNextModal([chosen, expectedParent](QWidget* modal) {
        DialogAnswer shown;
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no colour dialog";
            modal->close();
            return shown;
        }
        shown.title = dialog->windowTitle();
        shown.initialColor = dialog->currentColor().rgba();
        shown.parentIsWindow = dialog->parentWidget() == expectedParent;
        shown.alphaChannel = dialog->testOption(QColorDialog::ShowAlphaChannel);
        if (chosen.isValid()) {
            dialog->setCurrentColor(chosen);
            dialog->accept();
        } else {
            dialog->reject();
        }
        return shown;
    });
}

// A swatch inside a window of its own, as in a dialog.
struct SwatchInWindow {
    QWidget window;
    QToolButton* button = new QToolButton(&window);
};

} // namespace

TEST_P(ColorButtonSwatch, ReadsBackTheColourShown)
{
    QToolButton button;
    setColorButtonColor(&button, QColor::fromRgba(GetParam().shown));
    EXPECT_EQ(colorButtonColor(&button), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorButtonSwatch,
    ::testing::Values(SwatchCase{0xff000000, 0xff000000}, SwatchCase{0xffffffff, 0xffffffff},
        SwatchCase{0xff0f613a, 0xff0f613a}, SwatchCase{0xff123456, 0xff123456},
        // A translucent colour fills the icon as it is and reads back as it was, not premultiplied.
        SwatchCase{0x80ff0000, 0x80ff0000}, SwatchCase{0x80ffffff, 0x80ffffff},
        SwatchCase{0x00000000, 0x00000000},
        // The icon's pixels hold every channel at eight bits, whatever the screen's own pixels
        // hold: a faint colour, which a premultiplied pixel would round, reads back unchanged.
        SwatchCase{0x10123456, 0x10123456}));

TEST(ColorButton, NeverColouredReadsTransparentBlack)
{
    QToolButton button;
    EXPECT_EQ(colorButtonColor(&button), 0u);
}

TEST(ColorButton, SwatchHasTheButtonsIconSize)
{
    QToolButton button;
    button.setIconSize(QSize(24, 10));
    setColorButtonColor(&button, Qt::red);
    EXPECT_EQ(button.icon().availableSizes(), QList<QSize>{QSize(24, 10)});
}

TEST(ColorButton, LaterColourReplacesEarlier)
{
    QToolButton button;
    setColorButtonColor(&button, Qt::red);
    setColorButtonColor(&button, Qt::blue);
    EXPECT_EQ(colorButtonColor(&button), 0xff0000ffu);
}

TEST(ColorButton, InitShowsTheIconOnly)
{
    QToolButton button;
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    initColorButton(&button, [] { return QString("Цвет"); });
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST(ColorButton, ClickShowsTheColourChosen)
{
    SwatchInWindow swatch;
    initColorButton(swatch.button, [] { return QString("Цвет линии"); });
    setColorButtonColor(swatch.button, QColor(0x11, 0x22, 0x33));
    auto const answer = answerColorDialog(QColor(0xaa, 0xbb, 0xcc), &swatch.window);
    swatch.button->click();
    EXPECT_EQ(colorButtonColor(swatch.button), 0xffaabbccu);
    EXPECT_EQ(answer->value().title, QString("Цвет линии"));
    EXPECT_EQ(answer->value().initialColor, 0xff112233u);
    EXPECT_TRUE(answer->value().parentIsWindow);
    EXPECT_FALSE(answer->value().alphaChannel);
}

TEST(ColorButton, CancelledColourDialogLeavesTheSwatch)
{
    SwatchInWindow swatch;
    initColorButton(swatch.button, [] { return QString("Цвет"); });
    setColorButtonColor(swatch.button, QColor(0x11, 0x22, 0x33));
    auto const answer = answerColorDialog(QColor(), &swatch.window);
    swatch.button->click();
    EXPECT_EQ(colorButtonColor(swatch.button), 0xff112233u);
}

TEST(ColorButton, ColourDialogStartsFromTheSwatchMadeOpaque)
{
    SwatchInWindow swatch;
    initColorButton(swatch.button, [] { return QString("Цвет"); });
    setColorButtonColor(swatch.button, QColor::fromRgba(0x80ff00ff));
    auto const answer = answerColorDialog(QColor(), &swatch.window);
    swatch.button->click();
    EXPECT_EQ(answer->value().initialColor, 0xffff00ffu);
}

TEST(ColorButton, NeverColouredSwatchStartsFromBlack)
{
    SwatchInWindow swatch;
    initColorButton(swatch.button, [] { return QString("Цвет"); });
    auto const answer = answerColorDialog(QColor(Qt::green), &swatch.window);
    swatch.button->click();
    EXPECT_EQ(answer->value().initialColor, 0xff000000u);
    EXPECT_EQ(colorButtonColor(swatch.button), 0xff00ff00u);
}

TEST(ColorButton, TitleIsAskedForAtEachClick)
{
    SwatchInWindow swatch;
    int clicks = 0;
    initColorButton(swatch.button, [&clicks] { return QString("Цвет %1").arg(++clicks); });
    EXPECT_EQ(clicks, 0);
    auto const first = answerColorDialog(QColor(), &swatch.window);
    swatch.button->click();
    auto const second = answerColorDialog(QColor(), &swatch.window);
    swatch.button->click();
    EXPECT_EQ(first->value().title, QString("Цвет 1"));
    EXPECT_EQ(second->value().title, QString("Цвет 2"));
}

// The signal is emitted directly: Qt's widget code, built without exceptions, must not be unwound.
TEST(ColorButton, EmptyTitleFunctionThrowsOnClick)
{
    QToolButton button;
    initColorButton(&button, std::function<QString()>());
    EXPECT_THROW(emit button.clicked(false), std::bad_function_call);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
