// The edit, clipboard and find commands of the main window, run through its actions.
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "EventLoop.h"
#include "FakeCommands.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "dialogs/DialogFind.h"
#include "editor/ClipboardManager.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/AbstractBlock.h"
#include "items/Element.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QtMath>

#include <memory>
#include <new>
#include <ostream>

namespace {

// Each test makes its own window with newWindow(), after SetUp() has prepared the settings the
// window reads.
class EditCommandsTest : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        // A remembered device type, so that a new diagram asks nothing.
        Settings::instance()->Diagram.StartupDeviceType.set(AppDiagrams::simulatorTarget);
    }

    // The window is returned after one update pass but not shown. Tests that depend on its
    // geometry or on what is on screen call show() themselves.
    static std::unique_ptr<MainWindow> newWindow()
    {
        auto window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
        pumpUpdatePass();
        return window;
    }

    // The gate is the only block of a new diagram and gets number 1, which the tests use to find
    // it again.
    static void drawGate(MainWindow& window)
    {
        window.fileLogic()->newFile(true);
        AppDiagrams::addAndGate(*window.diagram());
    }

    static void trigger(MainWindow& window, char const* name) { WindowActions::trigger(window, name); }

    // Counts all items of the scene, not just blocks, so tests compare it with an earlier count
    // rather than with a fixed number.
    static int itemCount(MainWindow& window) { return window.diagram()->scene()->items().size(); }

    static QList<BlockIdNumber> selectedBlocks(MainWindow& window)
    {
        QList<BlockIdNumber> ids;
        GraphicsScene* scene = window.diagram()->scene();
        // Stops at the first unused number, so the numbering must have no gaps: with blocks 1, 2
        // and 3 the loop ends at 4. A selected block behind a gap would be missed.
        for (quint16 n = 1; scene->isBlockIdUsed(BlockIdNumber(n)); ++n) {
            if (scene->blockById(BlockIdNumber(n))->selectionState())
                ids.append(BlockIdNumber(n));
        }
        return ids;
    }
};

TEST_F(EditCommandsTest, CopiedSelectionIsPastedAndTheUndoStackStepsThroughIt)
{
    // The clipboard is shared by the whole application and may hold something from before. Cleared
    // here, it can only be filled by the copy below.
    QGuiApplication::clipboard()->clear();
    auto window = newWindow();
    window->show();
    drawGate(*window);
    int const drawn = itemCount(*window);
    trigger(*window, "actionSelectAll");
    EXPECT_TRUE(window->diagram()->scene()->areAllSelected());
    trigger(*window, "actionCopy");
    EXPECT_FALSE(ClipboardManager::data().isEmpty());
    EXPECT_EQ(itemCount(*window), drawn) << "copying leaves the scene";
    trigger(*window, "actionPaste");
    int const pasted = itemCount(*window);
    EXPECT_GT(pasted, drawn);
    EXPECT_TRUE(window->diagram()->scene()->isBlockIdUsed(BlockIdNumber(2)))
        << "the pasted gate has a number of its own";
    trigger(*window, "actionUndo");
    EXPECT_EQ(itemCount(*window), drawn);
    EXPECT_FALSE(window->diagram()->scene()->isBlockIdUsed(BlockIdNumber(2)));
    // Redo has to bring back as many items as the paste added, not just some of them.
    trigger(*window, "actionRedo");
    EXPECT_EQ(itemCount(*window), pasted);
}

// An action that removes the selection, and whether it leaves the removed items on the clipboard.
struct RemovalCase {
    char const* action;
    bool fillsClipboard;
};

class SelectionRemoval : public EditCommandsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SelectionRemoval, RemovesTheSelectionAsOneUndoableStep)
{
    QGuiApplication::clipboard()->clear();
    auto window = newWindow();
    drawGate(*window);
    int const drawn = itemCount(*window);
    trigger(*window, "actionSelectAll");
    trigger(*window, GetParam().action);
    EXPECT_FALSE(window->diagram()->scene()->isBlockIdUsed(BlockIdNumber(1)));
    // For the cut both sides are false, for the deletion both are true, as the clipboard was
    // cleared at the start.
    EXPECT_EQ(ClipboardManager::data().isEmpty(), !GetParam().fillsClipboard);
    // A single undo must restore the full count; a removal split into several steps would leave
    // items missing here.
    trigger(*window, "actionUndo");
    EXPECT_EQ(itemCount(*window), drawn);
}

INSTANTIATE_TEST_SUITE_P(EditCommandsTest, SelectionRemoval,
                         ::testing::Values(RemovalCase{"actionCut", true},
                                           RemovalCase{"actionDelete", false}));

TEST_F(EditCommandsTest, CutPasteAndCopyHaveTheirSecondShortcuts)
{
    auto window = newWindow();
    // The lists are compared in order: the first shortcut is the primary one, which Qt shows in
    // menus.
    EXPECT_EQ(window->actionCut()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+X")),
                                   QKeySequence(QStringLiteral("Shift+Del"))}));
    EXPECT_EQ(window->actionCopy()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+C")),
                                   QKeySequence(QStringLiteral("Ctrl+Ins"))}));
    EXPECT_EQ(window->actionPaste()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+V")),
                                   QKeySequence(QStringLiteral("Shift+Ins"))}));
}

TEST_F(EditCommandsTest, PastePositionIsUnderTheMouseOrAtTheViewsCorner)
{
    auto window = newWindow();
    window->show();
    drawGate(*window);
    pumpUpdatePass();
    GraphicsView* view = window->view();
    // Each row gives the mouse position in view coordinates and the view point whose scene
    // position is expected. Left of the view, or 5 pixels below its lower edge, the corner (0, 0)
    // is expected instead of the mouse.
    struct {
        QPoint viewPoint;
        QPoint expected;
    } const cases[] = {
        {QPoint(30, 40), QPoint(30, 40)},
        {QPoint(-20, 10), QPoint(0, 0)},
        {QPoint(10, view->height() + 5), QPoint(0, 0)},
    };
    for (auto const& c : cases) {
        QCursor::setPos(view->mapToGlobal(c.viewPoint));
        QPointF const scenePoint = view->mapToScene(c.expected);
        // Rounds to the nearest integer with halves going up, for negative coordinates too: 2.5
        // gives 3 and -2.5 gives -2.
        EXPECT_EQ(window->pastePosition(), QPoint(qFloor(scenePoint.x() + 0.5), qFloor(scenePoint.y() + 0.5)))
            << c.viewPoint.x() << "," << c.viewPoint.y();
    }
}

class FindStepBeforeASearch : public EditCommandsTest, public ::testing::WithParamInterface<char const*> {};

TEST_P(FindStepBeforeASearch, OpensTheSearchDialog)
{
    auto window = newWindow();
    drawGate(*window);
    // The dialog must open without blocking: trigger() returns while it is still visible, and it
    // can be examined below.
    expectNoModalDuring([&] { trigger(*window, GetParam()); });
    auto* dialog = window->findChild<DialogFind*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // Nothing is selected, so the step only opened the dialog and found no block by itself.
    EXPECT_TRUE(window->diagram()->scene()->selectedItems().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EditCommandsTest, FindStepBeforeASearch,
                         ::testing::Values("actionFindNext", "actionFindPrevious"));

// Three gates one below the other; the search dialog is open with the title of the gates.
class FindSteps : public EditCommandsTest {
protected:
    // The settings of the base class come first, since the window is made from them. If the dialog
    // is missing, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        window = newWindow();
        window->fileLogic()->newFile(true);
        AppDiagrams::addAndGate(*window->diagram(), 3);
        trigger(*window, "actionFind");
        dialog = window->findChild<DialogFind*>();
        ASSERT_TRUE(dialog);
        dialog->findChild<QComboBox*>()->setEditText(
            window->diagram()->scene()->blockById(BlockIdNumber(2))->titleText());
        // The search starts from the middle gate, so the direction shows in the result: forward
        // selects 3, backward selects 1.
        window->diagram()->scene()->blockById(BlockIdNumber(2))->setSelectionState(true);
    }

    std::unique_ptr<MainWindow> window;
    // Belongs to the window, which deletes it as its child.
    DialogFind* dialog = nullptr;
};

TEST_F(FindSteps, StepsGoInTheCommandsDirectionWhateverTheDialogSays)
{
    // Set against the command on purpose: if the step obeyed the check box, it would go to 1
    // instead of 3.
    dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxBackward"))->setChecked(true);
    trigger(*window, "actionFindNext");
    EXPECT_EQ(selectedBlocks(*window), QList<BlockIdNumber>{BlockIdNumber(3)});
    dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxBackward"))->setChecked(false);
    trigger(*window, "actionFindPrevious");
    // Two steps back from 3 pass 2 and end at 1, although the check box now says forward.
    trigger(*window, "actionFindPrevious");
    EXPECT_EQ(selectedBlocks(*window), QList<BlockIdNumber>{BlockIdNumber(1)});
}

TEST_F(FindSteps, TheDialogsButtonSearchesInTheDialogsDirection)
{
    dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxBackward"))->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButtonFind"))->click();
    // The button does obey the check box: a forward search from 2 would have selected 3.
    EXPECT_EQ(selectedBlocks(*window), QList<BlockIdNumber>{BlockIdNumber(1)});
}

TEST_F(FindSteps, ATextThatIsNowhereIsReported)
{
    dialog->findChild<QComboBox*>()->setEditText(QStringLiteral("nowhere"));
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    trigger(*window, "actionFindNext");
    EXPECT_EQ(text->value(), QStringLiteral("Не удается найти \"nowhere\""));
    // A failed search leaves the selection where it was.
    EXPECT_EQ(selectedBlocks(*window), QList<BlockIdNumber>{BlockIdNumber(2)});
}

struct FindBlockCase {
    // The number typed into the dialog; a negative one stands for cancelling it.
    int number;
    QList<BlockIdNumber> selected;
    char const* message;
};

class FindBlock : public EditCommandsTest, public ::testing::WithParamInterface<FindBlockCase> {};

TEST_P(FindBlock, SelectsTheBlockWithTheNumberOrSaysThereIsNone)
{
    auto window = newWindow();
    window->fileLogic()->newFile(true);
    AppDiagrams::addAndGate(*window->diagram(), 2);
    // Selected beforehand to tell the outcomes apart: a found block replaces this selection, while
    // cancelling or an unknown number keeps it.
    window->diagram()->scene()->blockById(BlockIdNumber(1))->setSelectionState(true);
    FindBlockCase const c = GetParam();
    // The message box comes inside the input dialog's answer; its answer is kept here.
    auto const text = std::make_shared<Answer<QString>>();
    // Registered before the trigger, which doesn't return until the input dialog is closed. The
    // case is captured by value and the answer through a shared pointer, so both outlive this
    // call.
    answerNextModal([text, c](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Найти блок"));
        EXPECT_EQ(input->labelText(), QStringLiteral("Введите номер блока"));
        EXPECT_EQ(input->intMinimum(), 1);
        // The largest value of quint16, the type in which selectedBlocks() counts block numbers.
        EXPECT_EQ(input->intMaximum(), 65535);
        if (c.number < 0) {
            input->reject();
            return;
        }
        // Registered only if a message is expected; otherwise the answer stays empty and is read
        // as no text below.
        if (*c.message)
            *text = answerNextMessageBox(QMessageBox::Ok);
        input->setIntValue(c.number);
        input->accept();
    });
    trigger(*window, "actionFindBlock");
    EXPECT_EQ(*text ? (*text)->value() : QString(), QString::fromUtf8(c.message));
    EXPECT_EQ(selectedBlocks(*window), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    EditCommandsTest, FindBlock,
    ::testing::Values(FindBlockCase{2, {BlockIdNumber(2)}, ""}, FindBlockCase{-1, {BlockIdNumber(1)}, ""},
                      FindBlockCase{7, {BlockIdNumber(1)}, "На диаграмме нет блока с номером 7"}));

TEST_F(EditCommandsTest, AbortDropsTheWireBeingDrawn)
{
    auto window = newWindow();
    window->fileLogic()->newFile(true);
    GraphicsScene* scene = window->diagram()->scene();
    auto* gate = new Element(3, 2, 1, 260, scene);
    gate->setPosition(260, 39);
    gate->addToScene();
    // Taken with the gate in place and before the wire starts, so it is the count that dropping
    // the whole wire must restore.
    int const before = itemCount(*window);
    WiringState* wiring = window->diagram()->wiringCommandHolder();
    // Draws through the wiring state instead of mouse events: from the output pin to a fixed
    // corner, then on to an end that is still open. Abort has to remove both parts.
    wiring->start(gate->outputs().typedPins().first());
    wiring->moveTo(520, 52);
    wiring->addCorner();
    wiring->moveTo(520, 130);
    // The abort action is enabled and disabled by the update pass, so one is needed after the wire
    // starts and another after it is dropped.
    pumpUpdatePass();
    ASSERT_TRUE(window->abortAction()->isEnabled());
    window->abortAction()->trigger();
    pumpUpdatePass();
    EXPECT_FALSE(wiring->isActive());
    EXPECT_EQ(itemCount(*window), before);
    EXPECT_FALSE(window->abortAction()->isEnabled());
}

// An exception thrown through an edit command reaches the window's exception handler, not the
// event loop, which would end the program with the unsaved diagram: the window reports it, and
// the diagram stays open with its history and can be saved.
struct EditFailureCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    char const* name;
    char const* action;
    bool undoneBefore; // the failing step is a redo
    bool modified;     // the history stays where it was: after the command, or at the start
};

// Found by GoogleTest through the argument's namespace. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(EditFailureCase const& c, std::ostream* os)
{
    *os << c.name;
}

class EditCommandFailure : public EditCommandsTest, public ::testing::WithParamInterface<EditFailureCase> {};

TEST_P(EditCommandFailure, IsReportedAndTheDiagramStaysSavable)
{
    EditFailureCase const& c = GetParam();
    auto window = newWindow();
    drawGate(*window);
    int const drawn = itemCount(*window);
    // Read by reference at each call, so the same command can succeed during the preparation, fail
    // once, and succeed again afterwards.
    bool failing = false;
    auto const fail = [&failing] {
        if (failing)
            throw std::bad_alloc();
    };
    CommandScript script{"failing"};
    script.scene = window->diagram()->scene();
    script.onRedo = fail;
    script.onUndo = fail;
    window->diagram()->undoStack()->push(std::make_unique<ScriptedCommand>(script));
    // For the redo case the command is undone while it still works, which leaves the redo as the
    // step that fails.
    if (c.undoneBefore)
        trigger(*window, "actionUndo");
    failing = true;

    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_NO_THROW(trigger(*window, c.action));
    EXPECT_EQ(text->value(), QStringLiteral("Ошибка.\nНедостаточно оперативной памяти."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The scripted command touches no items, so the drawn gate must be all there is, as before the
    // failure.
    EXPECT_EQ(itemCount(*window), drawn);
    // A failed undo leaves the command done and the diagram modified; a failed redo leaves the
    // history at its start and the diagram unmodified.
    EXPECT_EQ(window->diagram()->isModified(), c.modified);

    failing = false;
    // The same action now succeeds, which shows that the failure didn't lose the step. The
    // modified state turns round: the undo clears it, the redo sets it.
    trigger(*window, c.action);
    EXPECT_EQ(window->diagram()->isModified(), !c.modified);
    QString const saved = file(QStringLiteral("kept.kfd"));
    window->diagram()->saveAs(saved);
    EXPECT_FALSE(window->diagram()->isModified());
    // Loads the file into a separate diagram, so the gate found there can only come from what was
    // saved.
    Diagram reopened;
    reopened.load(saved);
    EXPECT_TRUE(reopened.scene()->isBlockIdUsed(BlockIdNumber(1)));
}

INSTANTIATE_TEST_SUITE_P(EditCommandsTest, EditCommandFailure,
                         ::testing::Values(EditFailureCase{"Undo", "actionUndo", false, true},
                                           EditFailureCase{"Redo", "actionRedo", true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
