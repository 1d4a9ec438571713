// The simulator commands of the main window, run through its actions over the real simulator.
#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "EventLoop.h"
#include "SimulationBound.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/Element.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

namespace {

// The window comes from the base fixture. Each case first adds blocks to its diagram, then works
// the simulator through named actions or, where an action is disabled or hidden, through the
// window's slot.
class SimulatorCommandsTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        // A fixed size keeps the viewport alike in each case, which the scrolling and visibility
        // checks depend on.
        window->resize(900, 700);
        pumpUpdatePass();
    }

    QAction* action(char const* name) const { return WindowActions::find(*window, name); }

    void trigger(char const* name) { WindowActions::trigger(*window, name); }

    // A step of the simulator through its action, within the bound of one step.
    void stepInto()
    {
        SimulationBound::step("the step into", [this] { trigger("actionSimStepInto"); });
    }

    SimManager* simulation() const { return window->diagram()->simManager(); }

    // Zooms far in and scrolls to the bottom right corner, away from the blocks at the top left.
    void scrollAway()
    {
        // The zoom comes first and a pass follows it, because maximum() must be read from scroll
        // bars that already have the range of the enlarged scene.
        window->view()->setZoomPercent(1000);
        pumpUpdatePass();
        window->view()->horizontalScrollBar()->setValue(window->view()->horizontalScrollBar()->maximum());
        window->view()->verticalScrollBar()->setValue(window->view()->verticalScrollBar()->maximum());
    }

    QPoint scrollPosition() const
    {
        return {window->view()->horizontalScrollBar()->value(), window->view()->verticalScrollBar()->value()};
    }

    // Maps the item's scene rectangle to viewport coordinates and tests for overlap, so an item
    // that shows only in part counts as in view. With nothing evaluated yet there is no item and
    // the answer is false.
    bool lastEvaluatedIsInView() const
    {
        QGraphicsItem* const item = simulation()->lastEvalItem();
        if (!item)
            return false;
        QRect const shown = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
        return window->view()->viewport()->rect().intersects(shown);
    }
};

TEST_F(SimulatorCommandsTest, SwitchesTheSimulatorOnAndOff)
{
    AppDiagrams::addAndGate(*window->diagram());
    expectNoModalDuring([&] { trigger("actionSimulator"); });
    EXPECT_TRUE(simulation()->isActive());
    EXPECT_TRUE(action("actionSimulator")->isChecked());
    EXPECT_TRUE(action("actionSimStepInto")->isEnabled());
    EXPECT_FALSE(action("actionCut")->isEnabled());

    trigger("actionSimulator");
    EXPECT_FALSE(simulation()->isActive());
    EXPECT_FALSE(action("actionSimulator")->isChecked());
    EXPECT_FALSE(action("actionSimStepInto")->isEnabled());
}

TEST_F(SimulatorCommandsTest, DoesNothingWhileAWireIsDrawn)
{
    AppDiagrams::addAndGate(*window->diagram());
    // The cast is unchecked: the first block must be the gate added above. The wire starts at its
    // output and is moved but not ended, so the wiring command stays active through the checks.
    auto* gate = static_cast<Element*>(window->diagram()->scene()->blocks().first());
    WiringState* wiring = window->diagram()->wiringCommandHolder();
    wiring->start(gate->outputs().typedPins().first());
    wiring->moveTo(520, 52);
    pumpUpdatePass();
    // The action is disabled meanwhile; a trigger that reaches the slot anyway changes nothing.
    EXPECT_FALSE(action("actionSimulator")->isEnabled());
    // QAction::trigger() does nothing on a disabled action, so the slot is called directly. The
    // wire must survive the call: the last check expects the wiring command to be still active.
    expectNoModalDuring([&] { window->actionSimulatorTriggered(); });
    EXPECT_FALSE(simulation()->isActive());
    EXPECT_FALSE(action("actionSimulator")->isChecked());
    EXPECT_TRUE(wiring->isActive());
}

TEST_F(SimulatorCommandsTest, AnErrorFindingKeepsTheSimulatorOff)
{
    AppDiagrams::addAndGate(*window->diagram(), 2);
    // The answer is set up before the trigger because the message box is modal and holds up the
    // call until it is closed. The text it showed is read afterwards.
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    trigger("actionSimulator");
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Не удалось запустить симулятор.\n"))) << text->value().toStdString();
    EXPECT_FALSE(simulation()->isActive());
    EXPECT_FALSE(action("actionSimulator")->isChecked());
}

// One answer to the warning and the simulator state it must lead to.
struct WarningCase {
    QMessageBox::StandardButton answer;
    bool started;
};

class SimulatorWarningAnswer : public SimulatorCommandsTest,
                               public ::testing::WithParamInterface<WarningCase> {};

TEST_P(SimulatorWarningAnswer, DecidesWhetherTheSimulatorStarts)
{
    AppDiagrams::addTiedLoop(*window->diagram());
    Answer<QString> const text = answerNextMessageBox(GetParam().answer);
    trigger("actionSimulator");
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Предупреждение.\nНе удалось определить порядок")))
        << text->value().toStdString();
    EXPECT_EQ(simulation()->isActive(), GetParam().started);
    EXPECT_EQ(action("actionSimulator")->isChecked(), GetParam().started);
}

INSTANTIATE_TEST_SUITE_P(SimulatorCommandsTest, SimulatorWarningAnswer,
                         ::testing::Values(WarningCase{QMessageBox::Yes, true},
                                           WarningCase{QMessageBox::No, false}));

TEST_F(SimulatorCommandsTest, OptionTogglesFollowTheManager)
{
    AppDiagrams::addAndGate(*window->diagram());
    trigger("actionSimulator");
    // The checks compare with the value read before each toggle, so they hold whatever the
    // options' defaults are.
    bool const realtime = simulation()->isRealtime();
    trigger("actionSimRealtime");
    EXPECT_EQ(simulation()->isRealtime(), !realtime);
    EXPECT_EQ(action("actionSimRealtime")->isChecked(), !realtime);

    // The window keeps that action hidden; its slot is what a trigger would run.
    bool const follow = simulation()->ensureVisible();
    window->actionSimEnsureVisibleTriggered();
    pumpUpdatePass();
    EXPECT_EQ(simulation()->ensureVisible(), !follow);
    EXPECT_EQ(action("actionSimEnsureVisible")->isChecked(), !follow);
}

TEST_F(SimulatorCommandsTest, TheStepIntervalBoxSetsTheCycleDuration)
{
    AppDiagrams::addAndGate(*window->diagram());
    trigger("actionSimulator");
    QSpinBox* const box = window->stepIntervalSpinBox();
    ASSERT_TRUE(box->isEnabled());
    box->setValue(250);
    // setValue() does not emit editingFinished, which a user's Enter or a loss of focus would
    // cause, so it is emitted by hand. The box is read again after the pass, so a refresh that put
    // an older interval back would show.
    emit box->editingFinished();
    pumpUpdatePass();
    EXPECT_EQ(simulation()->stepInterval(), 250);
    EXPECT_EQ(box->value(), 250);
}

TEST_F(SimulatorCommandsTest, StepsMoveTheViewOnlyWithTheEnsureVisibleOption)
{
    AppDiagrams::addAndGate(*window->diagram());
    window->show();
    trigger("actionSimulator");
    ASSERT_TRUE(simulation()->ensureVisible());
    // The option starts switched on, as asserted above, so this first call switches it off; the
    // second call below switches it on again.
    window->actionSimEnsureVisibleTriggered();
    scrollAway();
    QPoint const away = scrollPosition();
    stepInto();
    EXPECT_EQ(scrollPosition(), away);
    EXPECT_FALSE(lastEvaluatedIsInView());

    // Switching the option on jumps to the stop point at once.
    window->actionSimEnsureVisibleTriggered();
    EXPECT_TRUE(lastEvaluatedIsInView());
    // The switch has just brought the view back to the item, so it is scrolled away again;
    // otherwise the step's own move could not be told from that one.
    scrollAway();
    stepInto();
    EXPECT_TRUE(lastEvaluatedIsInView());
}

TEST_F(SimulatorCommandsTest, TheViewFollowsARunThatStopsAtABreakpoint)
{
    AppDiagrams::addAndGate(*window->diagram());
    window->show();
    trigger("actionSimulator");
    simulation()->setBreakpoint(window->diagram()->scene()->blocks().first(), true);
    scrollAway();
    // The spy is connected before the start so that a run that ends quickly is not missed; the
    // wait below ends once it has recorded a signal.
    QSignalSpy finished(simulation(), &SimManager::finished);
    SimulationBound::RunWatch const run("the run to the breakpoint");
    trigger("actionSimStart");
    ASSERT_TRUE(run.waitFor([&finished] { return !finished.isEmpty(); }));
    pumpUpdatePass();
    EXPECT_FALSE(simulation()->isRunning());
    EXPECT_TRUE(lastEvaluatedIsInView());
}

} // namespace
