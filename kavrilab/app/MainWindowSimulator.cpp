// The simulator commands of the main window: switching the simulation of the open diagram on and
// off, run control, and the options the run's manager keeps. The window only forwards them to the
// diagram's simulation manager and keeps its checkable actions and the step-interval box in line
// with what the manager holds.
#include "MainWindow.h"

#include "MainWindowForm.h"

#include "device/Device.h"
#include "editor/Diagram.h"
#include "editor/GraphicsView.h"
#include "simulator/LowLevelSimulator.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QGraphicsItem>
#include <QSpinBox>

#include <algorithm>

// Works as a switch: an active simulation is destroyed, otherwise one is created, provided the
// diagram is idle and passes its checks. If either condition fails, no simulation is made and the
// action's check mark is put back at the end.
void MainWindow::actionSimulatorTriggered()
{
    QString const context = tr("Не удалось запустить симулятор.");
    SimManager* const simulation = _diagram->simManager();
    try {
        if (simulation->isActive()) {
            simulation->destroySim();
        } else if (_diagram->isIdle() && runDiagramChecks(context, false)) {
            // The simulator's worker and the controller connection share the device library.
            device()->disconnectIfConnected();
            simulation->createSim();
        }
    } catch (LowLevelSimulator::ExceptionRamOverflow const&) {
        // This handler must stand before the catch-all, which would otherwise take the exception
        // and lose the specific reason given under the common first line.
        showCriticalLines(
            {context, tr("Недостаточно оперативной памяти (RAM) контроллера для запуска диаграммы.")});
    } catch (...) {
        handleCurrentException(context);
    }
    // A click has already flipped the action's check mark, so it is set again from the manager,
    // which also covers a refusal or an exception. setChecked does not emit triggered, so the
    // handler is not entered again.
    _ui->actionSimulator->setChecked(simulation->isActive());
}

void MainWindow::simulatorStart()
{
    _diagram->simManager()->start();
}

void MainWindow::simulatorPause()
{
    _diagram->simManager()->pause();
}

void MainWindow::simulatorReset()
{
    _diagram->simManager()->reset();
}

void MainWindow::simulatorStepInto()
{
    _diagram->simManager()->stepInto();
    // The step methods reveal the result right after their call, while a run begun by
    // simulatorStart reports its end through the manager's finished signal.
    revealLastEvaluated();
}

void MainWindow::simulatorStepOver()
{
    _diagram->simManager()->stepOver();
    revealLastEvaluated();
}

void MainWindow::simulatorLoop()
{
    _diagram->simManager()->loop();
    revealLastEvaluated();
}

void MainWindow::revealLastEvaluated()
{
    SimManager const* const simulation = _diagram->simManager();
    if (!simulation->ensureVisible())
        return;
    GraphicsScene* const scene = simulation->lastEvalScene();
    if (!scene)
        return;
    // The scene has to be in the view first, since an item can be scrolled to only in a view that
    // shows its scene.
    _view->showScene(scene);
    // The empty rectangle stands for the whole item, kept 50 pixels from the view's edges. Without
    // an item the view still changes to the scene.
    if (QGraphicsItem* const item = simulation->lastEvalItem())
        item->ensureVisible(QRectF(), 50, 50);
}

void MainWindow::actionSimRealtimeTriggered()
{
    SimManager* const simulation = _diagram->simManager();
    try {
        // The new value is derived from the manager, not from the check mark, so the two cannot
        // drift apart.
        simulation->setRealtime(!simulation->isRealtime());
    } catch (...) {
        handleCurrentException(QString());
    }
    _ui->actionSimRealtime->setChecked(simulation->isRealtime());
}

void MainWindow::actionSimEnsureVisibleTriggered()
{
    SimManager* const simulation = _diagram->simManager();
    try {
        simulation->setEnsureVisible(!simulation->ensureVisible());
        // Switching the option on reveals the last evaluated item at once; after switching it off
        // this call returns without effect.
        revealLastEvaluated();
    } catch (...) {
        handleCurrentException(QString());
    }
    _ui->actionSimEnsureVisible->setChecked(simulation->ensureVisible());
}

void MainWindow::simStepIntervalEditingFinished()
{
    SimManager* const simulation = _diagram->simManager();
    try {
        // The limits keep the cast below from wrapping: 70000 becomes 65535 instead of 4464, and
        // -1 becomes 0 instead of 65535.
        int const value = std::clamp(_stepIntervalSpinBox->value(), 0, 65535);
        simulation->setStepInterval(static_cast<unsigned short>(value));
    } catch (...) {
        handleCurrentException(QString());
    }
    // The box shows what the manager really holds, also after a failure. setValue does not emit
    // editingFinished, so this does not loop.
    _stepIntervalSpinBox->setValue(simulation->stepInterval());
}

// Meant to run once, after the form, the step-interval box and the diagram's manager exist. A
// second call would double the connections, and each toggle would then flip twice and end where it
// began.
void MainWindow::connectSimulatorTriggers()
{
    MainWindowForm* const ui = _ui.get();
    connect(ui->actionSimulator, &QAction::triggered, this, &MainWindow::actionSimulatorTriggered);
    connect(ui->actionSimStart, &QAction::triggered, this, &MainWindow::simulatorStart);
    connect(ui->actionSimPause, &QAction::triggered, this, &MainWindow::simulatorPause);
    connect(ui->actionSimReset, &QAction::triggered, this, &MainWindow::simulatorReset);
    connect(ui->actionSimStepInto, &QAction::triggered, this, &MainWindow::simulatorStepInto);
    connect(ui->actionSimStepOver, &QAction::triggered, this, &MainWindow::simulatorStepOver);
    connect(ui->actionSimLoop, &QAction::triggered, this, &MainWindow::simulatorLoop);
    connect(ui->actionSimRealtime, &QAction::triggered, this, &MainWindow::actionSimRealtimeTriggered);
    connect(ui->actionSimEnsureVisible, &QAction::triggered, this,
            &MainWindow::actionSimEnsureVisibleTriggered);
    connect(_stepIntervalSpinBox, &QSpinBox::editingFinished, this,
            &MainWindow::simStepIntervalEditingFinished);
    connect(_diagram->simManager(), &SimManager::finished, this, &MainWindow::revealLastEvaluated);
}
