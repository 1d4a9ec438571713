// The questions of editing commands: the paste question's box and what each way of closing it
// answers.

#include "dialogs/EditorDialogs.h"

#include "CaseName.h"
#include "EventLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Calls `answer` with the next message box.
void answerNextPasteQuestion(std::function<void(QMessageBox*)> answer)
{
    // The handler runs after this function has returned, while the box is open, so `answer` is
    // captured by value; a reference would dangle by then.
    answerNextModal([answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Another kind of modal widget is reported and closed, so that the call waiting on it
        // returns and the test fails instead of hanging.
        if (!box) {
            ADD_FAILURE() << "the modal widget is no message box";
            modal->close();
            return;
        }
        answer(box);
    });
}

// The box's properties are copied out inside the answer, while the box is certain to exist, and
// compared after the question has returned. The button pointers are compared by address and not
// followed, since the box may be gone by then.
TEST(EditorDialogs, PasteQuestionIsAskedOverTheWindow)
{
    QWidget window;
    EditorDialogs dialogs(&window);
    EXPECT_EQ(dialogs.parent(), &window);
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* yesButton = nullptr;
    // Capturing by reference works here because the answer runs inside askRenamePastedNets(),
    // while these locals are still in scope. It has to be registered before that call, which waits
    // for the box to be closed.
    answerNextPasteQuestion([&](QMessageBox* box) {
        parent = box->parentWidget();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        defaultButton = box->defaultButton();
        yesButton = box->button(QMessageBox::Yes);
        box->button(QMessageBox::No)->click();
    });
    dialogs.askRenamePastedNets();
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(title, QString("VazirLab"));
    EXPECT_EQ(text, QString("Во вставляемом фрагменте обнаружены названия сетей,\n"
                            "совпадающие с названиями сетей на диаграмме.\n"
                            "Переименовать сети вставляемого фрагмента?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_NE(yesButton, nullptr);
    EXPECT_EQ(defaultButton, yesButton);
}

// One way of closing the box: `answer` acts on the open box, and `rename` is what
// askRenamePastedNets() must then return.
struct PasteQuestionCase {
    char const* name;
    std::function<void(QMessageBox*)> answer;
    bool rename;
};

class EditorDialogsPasteAnswer : public ::testing::TestWithParam<PasteQuestionCase> {};

TEST_P(EditorDialogsPasteAnswer, OnlyYesRenames)
{
    QWidget window;
    EditorDialogs dialogs(&window);
    answerNextPasteQuestion(GetParam().answer);
    EXPECT_EQ(dialogs.askRenamePastedNets(), GetParam().rename);
}

// sendEvent() delivers the key synchronously to the box itself, so neither keyboard focus nor a
// window manager plays a part.
void pressOnPasteQuestion(QMessageBox* box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

// Unless told otherwise, QMessageBox takes its one button in a negative role as the escape button.
// With just Yes and No that is No, which is why Escape and closing the window are expected to
// answer false, while Return presses the default button, Yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, EditorDialogsPasteAnswer,
    ::testing::Values(
        PasteQuestionCase{"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        PasteQuestionCase{"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        PasteQuestionCase{"Enter takes the default",
                          [](QMessageBox* box) { pressOnPasteQuestion(box, Qt::Key_Return); }, true},
        PasteQuestionCase{"Escape", [](QMessageBox* box) { pressOnPasteQuestion(box, Qt::Key_Escape); },
                          false},
        PasteQuestionCase{"closed", [](QMessageBox* box) { box->close(); }, false}),
    ByCaseName());

} // namespace
