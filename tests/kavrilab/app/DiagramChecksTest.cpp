/*
 * Drives the check and renumber commands of the main window on small prepared diagrams. A test
 * fills the diagram, registers an answer for the box it expects, triggers the action and runs an
 * update pass. It then compares the text of the box with the check result field, whose tooltip
 * repeats the details told in the box. Where renumbering is tried, the top of the undo stack or
 * the block numbers tell whether it took place.
 */
#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "app/MainWindowForm.h"
#include "commands/CommandRenumberElements.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "settings/StatusBarLabel.h"

#include <QAction>
#include <QMessageBox>

#include <functional>

namespace {

class DiagramChecksTest : public AppWindowTest {
protected:
    // Triggers the action and returns the text of the one message box it shows, answered with Ok.
    QString runActionWithBox(char const* name)
    {
        // Runs an update pass first, so that the enabled state read below belongs to the diagram
        // as the test has just built it.
        pumpUpdatePass();
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(action && action->isEnabled()) << name;
        // Has to be registered before the trigger: the box is modal, so trigger() returns only
        // after it has been answered.
        Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
        action->trigger();
        pumpUpdatePass();
        return text->value();
    }

    // Asks whether the field would show if the window did, so the result doesn't depend on the
    // window itself being on screen.
    bool fieldShown() const { return window->checkResultField()->isVisibleTo(window.get()); }

    // True when both blocks of the diagram, the loop's, are selected.
    bool loopShown() const
    {
        // The size is tested first, which keeps both indices valid. A diagram with further blocks
        // beside the loop gives false whatever is selected.
        QVector<AbstractBlock*> const blocks = window->diagram()->scene()->blocks();
        return blocks.size() == 2 && blocks[0]->selectionState() && blocks[1]->selectionState();
    }

    // The text of the field's mark, or "" while the field is hidden.
    QString fieldMark() const { return fieldShown() ? window->checkResultField()->text() : QString(); }
};

// True for a message box whose text starts with `start`.
std::function<bool(QWidget*)> boxStartingWith(QString const& start)
{
    // Captures the text by value, as the predicate may be called after the caller's string has
    // gone. A modal widget of another kind fails the cast and gives false.
    return [start](QWidget* modal) {
        auto const* box = qobject_cast<QMessageBox const*>(modal);
        return box && box->text().startsWith(start);
    };
}

// Only the beginning of the warning, enough to recognise its box with boxStartingWith().
QString const loopWarning = QStringLiteral("Предупреждение.\nНе удалось определить порядок");

struct CheckCase {
    int copies;
    // UTF-8 text, compared as a prefix because the details of an error follow it in the box.
    char const* expectedStart;
    bool fieldShown;
};

class CheckDiagramCommand : public DiagramChecksTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckDiagramCommand, ReportsTheFirstErrorOrThatThereIsNone)
{
    CheckCase const& param = GetParam();
    AppDiagrams::addAndGate(*window->diagram(), param.copies);
    // A field left over from an earlier run.
    window->showCheckResult(QStringLiteral("earlier"), false);
    // With one gate the earlier field has to disappear; with two it has to be replaced by the new
    // error.
    QString const text = runActionWithBox("actionCheckDiagram");
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(param.expectedStart))) << text.toStdString();
    EXPECT_EQ(fieldShown(), param.fieldShown);
    if (param.fieldShown) {
        EXPECT_EQ(window->checkResultField()->text(), QStringLiteral("Ошибка"));
        // Box and field must tell the same error: the heading line plus the tooltip gives the
        // whole text of the box.
        EXPECT_EQ("Обнаружена ошибка.\n" + window->checkResultField()->toolTip(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(DiagramChecksTest, CheckDiagramCommand,
                         ::testing::Values(CheckCase{1, "Ошибок не обнаружено.", false},
                                           CheckCase{2, "Обнаружена ошибка.\n", true}));

TEST_F(DiagramChecksTest, RenumberingACleanDiagramIsOneUndoStep)
{
    AppDiagrams::addAndGate(*window->diagram());
    AbstractBlock* const gate = window->diagram()->scene()->blocks().first();
    // Any number but 1 would do. It makes the check below fail if the command leaves the gate as
    // it was.
    gate->setIdNumber(BlockIdNumber(7));
    expectNoModalDuring([&] { window->findChild<QAction*>(QStringLiteral("actionRenumber"))->trigger(); });
    pumpUpdatePass();
    EXPECT_EQ(gate->idNumber(), BlockIdNumber(1));
    EXPECT_TRUE(dynamic_cast<CommandRenumberElements const*>(window->diagram()->undoStack()->topCommand()));
    EXPECT_FALSE(fieldShown());
}

TEST_F(DiagramChecksTest, RenumberingADiagramWithAnErrorIsRefused)
{
    AppDiagrams::addAndGate(*window->diagram(), 2);
    // Kept to compare by address: the same top command afterwards means that the refused
    // renumbering pushed nothing.
    AbstractSceneCommand const* const before = window->diagram()->undoStack()->topCommand();
    QString const text = runActionWithBox("actionRenumber");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось перенумеровать блоки.\n"))) << text.toStdString();
    EXPECT_EQ(window->diagram()->undoStack()->topCommand(), before);
    EXPECT_TRUE(fieldShown());
}

TEST_F(DiagramChecksTest, CheckingADiagramWithOnlyAWarningTellsTheWarningAndNoAllClear)
{
    AppDiagrams::addTiedLoop(*window->diagram());
    pumpUpdatePass();
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    // Only a box with the all-clear text is forbidden here. The warning box is allowed and gets
    // the answer registered above.
    expectNoModalDuring([&] { window->form()->actionCheckDiagram->trigger(); },
                        boxStartingWith(QStringLiteral("Ошибок не обнаружено.")));
    pumpUpdatePass();
    ASSERT_TRUE(text->came());
    // The warning box, without the question of going on.
    EXPECT_EQ(text->value(), "Предупреждение.\n" + window->checkResultField()->toolTip());
    EXPECT_EQ(fieldMark(), QStringLiteral("Предупреждение"));
    // The check shows the blocks of the loop.
    EXPECT_TRUE(loopShown());
}

TEST_F(DiagramChecksTest, AnErrorIsToldAloneWithoutTheWarningsOfTheDiagram)
{
    AppDiagrams::addTiedLoop(*window->diagram());
    AppDiagrams::addAndGate(*window->diagram(), 2);
    pumpUpdatePass();
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    // The diagram has both a tied loop and an error. The error box is answered as usual, while a
    // box starting with the warning would fail the test.
    expectNoModalDuring([&] { window->form()->actionRenumber->trigger(); }, boxStartingWith(loopWarning));
    pumpUpdatePass();
    ASSERT_TRUE(text->came());
    EXPECT_EQ(text->value(), "Не удалось перенумеровать блоки.\n" + window->checkResultField()->toolTip());
    EXPECT_EQ(fieldMark(), QStringLiteral("Ошибка"));
}

// One answer to the question of going on, and whether the blocks are renumbered after it.
struct RenumberWarningCase {
    QMessageBox::StandardButton answer;
    bool renumbered;
};

class RenumberingAfterAWarning : public DiagramChecksTest,
                                 public ::testing::WithParamInterface<RenumberWarningCase> {};

TEST_P(RenumberingAfterAWarning, GoesOnOnlyWithYesAndKeepsTheWarningShown)
{
    AppDiagrams::addTiedLoop(*window->diagram());
    QVector<AbstractBlock*> const blocks = window->diagram()->scene()->blocks();
    ASSERT_EQ(blocks.size(), 2);
    // The numbers 7 and 8 lie outside the 1 and 2 that two blocks get when numbered from 1, so a
    // renumbering can't go unnoticed.
    blocks[0]->setIdNumber(BlockIdNumber(7));
    blocks[1]->setIdNumber(BlockIdNumber(8));
    // Read after the numbers are set, so that only what the action itself does to the stack is
    // compared.
    AbstractSceneCommand const* const before = window->diagram()->undoStack()->topCommand();
    pumpUpdatePass();
    Answer<QString> const question = answerNextMessageBox(GetParam().answer);
    window->form()->actionRenumber->trigger();
    pumpUpdatePass();
    ASSERT_TRUE(question->came());
    // The question is built from the heading, the tooltip of the field and the closing lines, so
    // the field must already hold this same warning.
    EXPECT_EQ(question->value(), "Предупреждение.\n" + window->checkResultField()->toolTip() +
                                     "\nВозможно, есть и другие предупреждения.\nПродолжить?");
    EXPECT_EQ(fieldMark(), QStringLiteral("Предупреждение"));
    if (GetParam().renumbered) {
        EXPECT_TRUE(dynamic_cast<CommandRenumberElements const*>(window->diagram()->undoStack()->topCommand()));
        // The order within the loop is what could not be determined, so the test asks only that
        // the number changed, not which block comes first.
        EXPECT_NE(blocks[0]->idNumber(), BlockIdNumber(7));
    } else {
        EXPECT_EQ(window->diagram()->undoStack()->topCommand(), before);
        EXPECT_EQ(blocks[0]->idNumber(), BlockIdNumber(7));
        // No shows the loop.
        EXPECT_TRUE(loopShown());
    }
}

INSTANTIATE_TEST_SUITE_P(DiagramChecksTest, RenumberingAfterAWarning,
                         ::testing::Values(RenumberWarningCase{QMessageBox::Yes, true},
                                           RenumberWarningCase{QMessageBox::No, false}));

} // namespace
