// The enabled state of every action the window keeps by a rule, in each state of the editor: a
// changed diagram at rest, a wire being drawn, a drag in progress, a paused and a running
// simulation, and the inside of a locked composite on view. Each row lists the actions that are
// enabled; every other action with a rule must be disabled, and the actions without one stay
// enabled in every state.
#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "commands/MoveState.h"
#include "commands/WiringState.h"
#include "editor/ClipboardManager.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QComboBox>
#include <QSet>

#include <ostream>

namespace {

// Object names, separated by blanks.
QSet<QString> names(char const* list)
{
    QSet<QString> set;
    for (QString const& name : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(name);
    return set;
}

// Every action of the form with an enabling rule (the hidden ensure-visible action aside).
QSet<QString> const ruledActions = names(
    "actionNew actionOpen actionSave actionSaveAs actionSaveScreenshot actionUndo actionRedo actionCut "
    "actionCopy actionPaste actionDelete actionFind actionFindNext actionFindPrevious actionFindBlock "
    "actionSelectAll actionViewAll actionZoomInitial actionLockToolbars actionEditToolBars actionListView "
    "actionIconView actionElementBoxSmall actionElementBoxMedium actionElementBoxLarge actionElementBoxHuge "
    "actionConnect actionWriteFirmware actionEraseFirmware actionWriteDiagram actionEraseDiagram "
    "actionDeviceInfo actionRunDevice actionDisconnect actionSimulator actionSimStart actionSimPause "
    "actionSimStepInto actionSimStepOver actionSimLoop actionSimReset actionSimRealtime actionSimDec "
    "actionSimHex actionSimBin actionSimChr actionRenumber actionSceneSize actionAdjustFrame actionSfx "
    "actionCanMonitor actionCheckDiagram actionSettings actionCheckForUpdates actionAbout");

QSet<QString> const unruledActions = names("actionExit actionDefaultSettings actionProperties");

// Idle, with a selection and a fragment on the clipboard; a change to undo, none to redo.
QSet<QString> const editorAtRest = names(
    "actionNew actionOpen actionSave actionSaveAs actionSaveScreenshot actionUndo actionCut actionCopy "
    "actionPaste actionDelete actionFind actionFindNext actionFindPrevious actionFindBlock actionSelectAll "
    "actionViewAll actionZoomInitial actionLockToolbars actionEditToolBars actionListView actionIconView "
    "actionElementBoxSmall actionElementBoxMedium actionElementBoxLarge actionElementBoxHuge actionConnect "
    "actionSimulator actionRenumber actionSceneSize actionAdjustFrame actionSfx actionCanMonitor "
    "actionCheckDiagram actionSettings actionCheckForUpdates actionAbout");

// What a simulation leaves enabled, the stepping and the pause aside.
QSet<QString> const freeWithSimulation = names(
    "actionSave actionSaveAs actionSaveScreenshot actionViewAll actionZoomInitial actionLockToolbars "
    "actionEditToolBars actionSimulator actionSimReset actionSimDec actionSimHex actionSimBin actionSimChr "
    "actionSfx actionCanMonitor actionSettings actionAbout");

QSet<QString> const stepping =
    names("actionSimStart actionSimStepInto actionSimStepOver actionSimLoop actionSimRealtime");

// Inside a locked composite nothing changes the scene.
QSet<QString> const lockedInside =
    editorAtRest - names("actionCut actionPaste actionDelete actionSceneSize actionAdjustFrame");

enum class State { ChangedAtRest, WireDrawn, Dragged, PausedSimulation, RunningSimulation, LockedComposite };

struct StateCase {
    char const* name;
    State state;
    QSet<QString> enabled;
    bool abortEnabled;
    // The recent-file entry (the hidden ones are disabled by being hidden).
    bool recentFileEnabled;
    // The language entries and the language box.
    bool languageEnabled;
};

void PrintTo(StateCase const& row, std::ostream* out)
{
    *out << row.name;
}

StateCase const stateCases[] = {
    {"ChangedAtRest", State::ChangedAtRest, editorAtRest, false, true, true},
    {"WireDrawn", State::WireDrawn, {}, true, false, false},
    {"Dragged", State::Dragged, {}, false, false, false},
    {"PausedSimulation", State::PausedSimulation, freeWithSimulation + stepping, false, false, true},
    {"RunningSimulation", State::RunningSimulation, freeWithSimulation + names("actionSimPause"), false,
     false, true},
    {"LockedComposite", State::LockedComposite, lockedInside, false, true, true},
};

class ActionStates : public AppWindowTest, public ::testing::WithParamInterface<StateCase> {
protected:
    void TearDown() override
    {
        if (window) {
            window->diagram()->wiringCommandHolder()->cancel();
            window->diagram()->moveCommandHolder()->cancel();
            window->diagram()->simManager()->destroySim();
        }
        AppWindowTest::TearDown();
    }

    // A changed diagram (one of two gates deleted) with the other gate selected, a fragment on the
    // clipboard and a recent file.
    Element* prepare()
    {
        Settings::instance()->addRecentKfdFile(AppDiagrams::saveAndGate(file(QStringLiteral("recent.kfd"))));
        AppDiagrams::addAndGate(*window->diagram(), 2);
        GraphicsScene* const scene = window->diagram()->scene();
        window->view()->showScene(scene);
        scene->blocks().first()->setSelectionState(true);
        ClipboardManager::setDiagram(scene->copySelection());
        scene->deleteSelection();
        auto* gate = static_cast<Element*>(scene->blocks().first());
        gate->setSelectionState(true);
        return gate;
    }

    void enter(State state, Element* gate)
    {
        Diagram* const diagram = window->diagram();
        switch (state) {
        case State::ChangedAtRest:
            break;
        case State::WireDrawn:
            diagram->wiringCommandHolder()->start(gate->outputs().typedPins().first());
            diagram->wiringCommandHolder()->moveTo(520, 52);
            break;
        case State::Dragged:
            diagram->moveCommandHolder()->start(diagram->scene(), 280, 52);
            diagram->moveCommandHolder()->moveTo(306, 78);
            break;
        case State::PausedSimulation:
            diagram->simManager()->createSim();
            break;
        case State::RunningSimulation:
            diagram->simManager()->createSim();
            diagram->simManager()->start();
            ASSERT_TRUE(diagram->simManager()->isRunning());
            break;
        case State::LockedComposite: {
            auto* composite = new Composite(diagram->scene());
            composite->setPosition(900, 520);
            composite->addToScene();
            Element* inside = nullptr;
            for (int top : {39, 169}) {
                inside = new Element(3, 2, 1, 260, composite->innerScene());
                inside->setPosition(260, top);
                inside->addToScene();
            }
            composite->setLocked(true);
            window->view()->showScene(composite->innerScene());
            inside->setSelectionState(true);
            break;
        }
        }
    }
};

TEST_P(ActionStates, EnableExactlyWhatTheStateAllows)
{
    StateCase const& row = GetParam();
    Element* const gate = prepare();
    enter(row.state, gate);
    pumpUpdatePass();
    ASSERT_TRUE(ClipboardManager::instance()->hasDiagramData());
    for (QString const& name : ruledActions) {
        QAction* const action = window->findChild<QAction*>(name);
        ASSERT_TRUE(action) << name.toStdString();
        EXPECT_EQ(action->isEnabled(), row.enabled.contains(name)) << name.toStdString();
    }
    for (QString const& name : unruledActions)
        EXPECT_TRUE(window->findChild<QAction*>(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(window->abortAction()->isEnabled(), row.abortEnabled);
    QAction* const recent = window->recentFileActions().first();
    ASSERT_TRUE(recent->isVisible());
    EXPECT_EQ(recent->isEnabled(), row.recentFileEnabled);
    for (QAction* language : window->languageActions())
        EXPECT_EQ(language->isEnabled(), row.languageEnabled) << language->text().toStdString();
    EXPECT_EQ(window->languageComboBox()->isEnabled(), row.languageEnabled);
}

INSTANTIATE_TEST_SUITE_P(Window, ActionStates, ::testing::ValuesIn(stateCases),
                         [](::testing::TestParamInfo<StateCase> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace
