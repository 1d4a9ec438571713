/*
 * Exercises a component by itself: how a press selects it and starts a drag, which colour it
 * takes, when its diagram counts as idle, how it adds menu entries and pushes undo commands, and
 * how it asks for a fixed 16-bit value. The press and dialog tests are tables: one body builds the
 * scene from a case, makes one call and compares the outcome with that case's expected fields. A
 * dialog answer is registered before the call that opens the dialog, because the call returns only
 * when the dialog is closed.
 */
#include "CaseName.h"
#include "EditorTest.h"

#include "FakeCommands.h"

#include "commands/UndoStack.h"
#include "dialogs/ValueInputDialog.h"
#include "settings/Settings.h"

#include "cells/FormulaCell.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QMenu>

#include <functional>

#include <ostream>
#include <string>

namespace {

// The fields up to inLockedComposite describe the press, the last three what must hold after it.
// The rows are filled by position, so two swapped bools still compile and test something else.
struct PressCase {
    char const* name;
    Qt::MouseButton button;
    // The buttons held during the press, while button is the one that sent it:
    // TwoButtonsStartNoDrag has the same button as a plain press and differs only here.
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool pressedWasSelected;
    bool inLockedComposite;
    bool pressedSelected;
    bool otherSelected;
    bool dragStarted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PressCase; without it a failing case is printed as raw bytes.
void PrintTo(PressCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ComponentPress : public EditorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ComponentPress, SelectsAndStartsDrags)
{
    PressCase const c = GetParam();
    GraphicsScene* target = scene();
    if (c.inLockedComposite) {
        auto* block = addComposite(scene(), 0, 0, QString("Block"));
        block->setLocked(true);
        target = block->innerScene();
    }
    auto* pressed = addFake<FakeElement>(target, 13, 13);
    auto* other = addFake<FakeElement>(target, 130, 13);
    // Starts out selected in each case, which shows whether the press clears the rest of the
    // selection, as a plain one on an unselected element does, or leaves it, as Ctrl does.
    other->setSelectionState(true);
    pressed->setSelectionState(c.pressedWasSelected);

    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(c.button);
    event.setButtons(c.buttons);
    event.setModifiers(c.modifiers);
    // The fractions tell rounding from cutting off: 20.5 becomes 21 and 30.4 becomes 30, so a drag
    // starts at (21, 30), not at (20, 30).
    event.setScenePos(QPointF(20.5, 30.4));
    pressed->handleMousePress(&event);

    EXPECT_EQ(pressed->selectionState(), c.pressedSelected);
    EXPECT_EQ(other->selectionState(), c.otherSelected);
    QVector<QPoint> const expectedDrags = c.dragStarted ? QVector<QPoint>{QPoint(21, 30)} : QVector<QPoint>{};
    EXPECT_EQ(pressed->moveStarts, expectedDrags);
}

Qt::MouseButtons const left = Qt::LeftButton;

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, ComponentPress,
    ::testing::Values(PressCase{"PlainLeftOnUnselected", Qt::LeftButton, left, Qt::NoModifier, false, false,
                                true, false, true},
                      PressCase{"PlainLeftOnSelectedKeepsGroup", Qt::LeftButton, left, Qt::NoModifier, true,
                                false, true, true, true},
                      PressCase{"CtrlOnUnselectedAdds", Qt::LeftButton, left, Qt::ControlModifier, false,
                                false, true, true, false},
                      PressCase{"CtrlOnSelectedRemoves", Qt::LeftButton, left, Qt::ControlModifier, true,
                                false, false, true, false},
                      PressCase{"RightSelectsWithoutDrag", Qt::RightButton, Qt::RightButton, Qt::NoModifier,
                                false, false, true, false, false},
                      PressCase{"ShiftSelectsWithoutDrag", Qt::LeftButton, left, Qt::ShiftModifier, false,
                                false, true, false, false},
                      PressCase{"TwoButtonsStartNoDrag", Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                                Qt::NoModifier, false, false, true, false, false},
                      PressCase{"LockedCompositeSelectsOnly", Qt::LeftButton, left, Qt::NoModifier, false,
                                true, true, false, false}),
    [](::testing::TestParamInfo<PressCase> const& info) { return std::string(info.param.name); });

class AbstractComponentTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        item = addFake<FakeElement>(scene(), 26, 26);
    }

    // Outlives the diagram, whose undo stack deletes the pushed commands.
    CommandLog log;
    FakeElement* item = nullptr;
};

TEST_F(AbstractComponentTest, UnselectedColourIgnoresTheSetting)
{
    Settings::Cell<QColor>& setting = Settings::instance()->Diagram.LineSelectedColor;
    setting.set(QColor(255, 0, 0));
    EXPECT_EQ(item->itemColor(), QColor(15, 97, 58));
}

TEST_F(AbstractComponentTest, SelectedColourFollowsTheSetting)
{
    Settings::Cell<QColor>& setting = Settings::instance()->Diagram.LineSelectedColor;
    item->setSelectionState(true);
    Cells::FormulaCell<QColor> colour([this] { return item->itemColor(); });
    // This first read makes the formula evaluate under the old setting, so the next one shows that
    // a change reaches a colour already worked out.
    EXPECT_EQ(colour.get(), QColor(64, 64, 255));
    setting.set(QColor(200, 10, 20));
    EXPECT_EQ(colour.get(), QColor(200, 10, 20));
}

TEST_F(AbstractComponentTest, SimulationMakesTheDiagramBusy)
{
    EXPECT_TRUE(item->isDiagramIdle());
    EXPECT_FALSE(item->isSimulating());
    simulation->running.set(true);
    EXPECT_FALSE(item->isDiagramIdle());
    EXPECT_TRUE(item->isSimulating());
}

TEST_F(AbstractComponentTest, MenuEntryRunsUnderTheWindowsExceptionHandling)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // The window is found through the event's widget; MenuEntryWithoutWindowIsNotAdded leaves it
    // unset and gets no action.
    event.setWidget(window->view()->viewport());
    QMenu menu;
    int runs = 0;
    QAction* fine = AbstractComponent::addMenuAction(&event, &menu, "Fine", [&runs] { ++runs; });
    // The exception must not leave trigger(): it has to end up as one text in reportedErrors, and
    // the entry that ran well must add none.
    QAction* failing = AbstractComponent::addMenuAction(
        &event, &menu, "Failing", [] { throw GraphicsScene::ExceptionGeometriesOutOfLimits(); });
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(menu.actions().size(), 2);
    fine->trigger();
    failing->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window->reportedErrors, QStringList{"scene contents geometries are out of limits"});
}

TEST_F(AbstractComponentTest, MenuEntryWithoutWindowIsNotAdded)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    QMenu menu;
    EXPECT_EQ(AbstractComponent::addMenuAction(&event, &menu, "Lost", [] {}), nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(AbstractComponentTest, PushedCommandReachesTheDiagramsUndoStack)
{
    // Pushing also runs the command: the log gets execute A and then redo A, and item ends up
    // selected though the test itself does not select it.
    item->pushUndoCommand(std::make_unique<ScriptedCommand>(CommandScript{"A", &log, {item}}));
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_TRUE(item->selectionState());
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A"}));
}

} // namespace

namespace {

// start goes into the call, answer plays the user while the dialog is open, and accepted and
// result are expected afterwards. answer has to close the dialog, or the call would not come back.
struct FixedValueCase {
    char const* name;
    NumeralSystem simValueMode;
    quint16 start;
    std::function<void(ValueInputDialog*)> answer;
    bool accepted;
    quint16 result;
};

class FixedValueDialog : public EditorTest, public ::testing::WithParamInterface<FixedValueCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        item = addFake<FakeElement>(scene(), 26, 26);
        event.setWidget(window->view()->viewport());
    }

    FakeElement* item = nullptr;
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

TEST_P(FixedValueDialog, GivesAValueOnlyForAnAcceptedSixteenBitEntry)
{
    FixedValueCase const c = GetParam();
    Settings::instance()->MainWindow.SimValueMode.set(c.simValueMode);
    // Copies of what the dialog showed, because the dialog itself may be gone by the time the
    // expectations run.
    struct Shown {
        QString title;
        QWidget* parent = nullptr;
        NumeralSystem system = DEC;
        quint64 value = 0;
    };
    auto const shown = answerNextModal([c](QWidget* modal) {
        auto* dialog = qobject_cast<ValueInputDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no value dialog";
            modal->close();
            return Shown();
        }
        // Read before the answer runs, which may change the value; that is why the value is
        // expected to equal start.
        Shown const seen{dialog->windowTitle(), dialog->parentWidget(), dialog->numeralSystem(), dialog->value()};
        c.answer(dialog);
        return seen;
    });
    quint16 value = c.start;
    EXPECT_EQ(item->dialogFixedValue(value, &event), c.accepted);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(shown->value().title, QString("Фиксированное значение"));
    EXPECT_EQ(shown->value().parent, window.get());
    EXPECT_EQ(shown->value().system, c.simValueMode);
    EXPECT_EQ(shown->value().value, c.start);
    EXPECT_FALSE(undoStack()->canUndo());
}

// Takes 64 bits so that a case can go past the range: 65536 + 5 has the low 16 bits 5, but the
// result must stay 9 and the call must return false although the dialog was accepted.
void acceptFixedValue(ValueInputDialog* dialog, quint64 value)
{
    dialog->setValue(value);
    dialog->accept();
}

// Goes through the line edit, so the dialog has to read the text in its numeral system: 101 gives
// 5 under BIN, and 12z is no number under DEC.
void acceptFixedValueText(ValueInputDialog* dialog, QString const& text)
{
    dialog->findChild<QLineEdit*>()->setText(text);
    dialog->accept();
}

// An accepted dialog whose text is no 16-bit value leaves the value as it was, rather than cut it
// to its low 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Answers, FixedValueDialog,
    ::testing::Values(FixedValueCase{"decimal entry", DEC, 7,
                                     [](ValueInputDialog* d) { acceptFixedValue(d, 1234); }, true, 1234},
                      FixedValueCase{"hexadecimal setting, shown value kept", HEX, 0x1F,
                                     [](ValueInputDialog* d) { d->accept(); }, true, 0x1F},
                      FixedValueCase{"binary setting, entry typed", BIN, 0,
                                     [](ValueInputDialog* d) { acceptFixedValueText(d, "101"); }, true, 5},
                      FixedValueCase{"largest", DEC, 0,
                                     [](ValueInputDialog* d) { acceptFixedValue(d, 65535); }, true, 65535},
                      FixedValueCase{"above sixteen bits", DEC, 9,
                                     [](ValueInputDialog* d) { acceptFixedValue(d, 65536 + 5); }, false, 9},
                      FixedValueCase{"unreadable text", DEC, 9,
                                     [](ValueInputDialog* d) { acceptFixedValueText(d, "12z"); }, false, 9},
                      FixedValueCase{"rejected", DEC, 9,
                                     [](ValueInputDialog* d) {
                                         // Entered before the reject so that 9 in the result
                                         // proves the entry was dropped.
                                         d->setValue(3);
                                         d->reject();
                                     },
                                     false, 9}),
    ByCaseName());

TEST(FixedValueDialogWithoutWindow, HasNoParent)
{
    Diagram diagram;
    auto* item = addFake<FakeElement>(diagram.scene(), 0, 0);
    auto const parent = answerNextModal([](QWidget* modal) {
        QWidget* const shownOver = modal->parentWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog)
            dialog->reject();
        else
            modal->close();
        return shownOver;
    });
    QGraphicsSceneContextMenuEvent windowless(QEvent::GraphicsSceneContextMenu);
    quint16 value = 4;
    EXPECT_FALSE(item->dialogFixedValue(value, &windowless));
    // Makes sure that a dialog came up at all before its null parent is taken as the result.
    EXPECT_TRUE(parent->came());
    EXPECT_EQ(parent->value(), nullptr);
    EXPECT_EQ(value, 4);
}

} // namespace
