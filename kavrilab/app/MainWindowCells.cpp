// The action cells of the main window: each reads the model cells it needs and sets Qt properties,
// so that actions, widgets, status fields and the title follow the model by themselves.
#include "MainWindow.h"

#include "HelpManualActions.h"
#include "MainWindowForm.h"
#include "MainWindowToolBars.h"
#include "ZoomSpinBox.h"

#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "device/Device.h"
#include "editor/Diagram.h"
#include "editor/ElementBoxWidget.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QFileInfo>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// Half-transparent red shared by two kinds of status: ROM or RAM use above 100 percent, and
// firmware that does not match the diagram. The actions that use it pass a default QColor in the
// normal case, so the red goes away on the same run that finds the condition gone.
QColor const overflowBackground(255, 0, 0, 128);

} // namespace

bool MainWindow::isIdle() const
{
    return _diagram->isIdle();
}

bool MainWindow::hasSimulation() const
{
    return _diagram->simManager()->isActive();
}

// The wider of the two common conditions: it also holds during a simulation, paused or running.
// Commands that change the diagram use isIdle or canEditScene instead, so widening one of them to
// this would let it run while the simulator is active.
bool MainWindow::isFree() const
{
    return isIdle() || hasSimulation();
}

// Does not check for an active simulation itself; the rules below pair it with hasSimulation, so
// that "not running" means paused rather than no simulation at all.
bool MainWindow::isSimulationRunning() const
{
    return _diagram->simManager()->isRunning();
}

// True only when the window is idle, the view shows a scene and that scene is editable. A true
// answer therefore also guarantees a non-null diagramScene, which lets callers use the scene after
// && without a null check of their own.
bool MainWindow::canEditScene() const
{
    if (!isIdle())
        return false;
    GraphicsScene* const scene = _view->diagramScene();
    return scene && scene->isEditable();
}

void MainWindow::registerFormCells()
{
    registerAction([this] { _ui->retranslateUi(this); });
}

// The texts are set inside actions, even the constant ones, because tr looks up the translation at
// the moment of the call: a rerun puts them in the language then in force, while a single call at
// construction would freeze them.
void MainWindow::registerStatusCells()
{
    registerAction([this] { _statusDevice->setToolTip(tr("Тип устройства")); });
    registerAction(
        [this] { _statusOptimization->setToolTip(tr("Оптимизация диаграммы при записи в устройство")); });
    registerAction([this] { _statusConnection->setToolTip(tr("Подключение устройства")); });
    registerAction([this] { _statusFirmware->setToolTip(tr("Системное ПО")); });
    registerAction([this] { _statusDiagram->setToolTip(tr("Диаграмма")); });
    registerAction([this] { _statusRom->setToolTip(tr("ROM")); });
    registerAction([this] { _statusRam->setToolTip(tr("RAM")); });

    // Hidden in one case only: a simulation is active and no controller is connected. With a
    // connected controller the field stays visible during the simulation too.
    registerAction([this] { _statusConnection->setVisible(!hasSimulation() || device()->isConnected()); });
    registerAction([this] {
        bool const connected = device()->isConnected();
        _statusFirmware->setVisible(connected);
        _statusDiagram->setVisible(connected);
    });
    registerAction([this] {
        bool const simulating = hasSimulation();
        _statusRom->setVisible(simulating);
        _statusRam->setVisible(simulating);
    });
    registerAction([this] { _runningTimeEdit->setTime(_diagram->simManager()->runningTime()); });
    registerAction([this] { _zoomSpinBox->setValue(_view->zoomPercent()); });
    registerAction([this] { setAcceptDrops(isIdle()); });
    registerAction([this] { setWindowTitle(windowTitleFor(_diagram->filePath())); });
    // Qt draws the modified mark at the "[*]" placeholder of the window title, so the mark depends
    // on the title set by the action above containing it.
    registerAction([this] { setWindowModified(_diagram->isModified()); });
    // deviceTypeName may throw, and the handler turns that into the fallback name so that the
    // exception does not leave the action. setText stands outside the try, so a failure of the
    // label itself is not taken for an unknown device.
    registerAction([this] {
        QString name;
        try {
            name = _diagram->deviceTypeName();
        } catch (...) {
            name = tr("Неизвестно");
        }
        _statusDevice->setText(name);
    });
    registerAction([this] {
        _statusOptimization->setText(_settings->WriteDiagram.Optimization.get() ? tr("вкл.") : tr("выкл."));
    });
    registerAction([this] { _statusConnection->setText(connectionStatusText()); });
    registerAction([this] { _statusDiagram->setText(diagramStatusText()); });
    registerAction([this] {
        // One shared pointer is held for the whole action, so the connection, firmware and version
        // answers come from the same controller.
        std::shared_ptr<Device> const held = device();
        if (!held->isConnected())
            _statusFirmware->setText(tr("недоступно"));
        else if (!held->hasFirmware())
            _statusFirmware->setText(tr("нет"));
        else
            _statusFirmware->setText(held->firmwareVersionText());
        // Missing firmware is not a mismatch, and hasFirmware guards the version comparison.
        // Firmware that is present is marked when it is not regular, whatever its version, or when
        // it is regular but its version differs from the one the diagram targets.
        bool const mismatch =
            held->hasFirmware() &&
            (!held->isFirmwareRegular() || held->firmwareVersion() != _diagram->targetKvxVersion());
        _statusFirmware->setBackgroundColor(mismatch ? overflowBackground : QColor());
    });
    // The interval can be edited only while a simulation is paused, the same condition as for the
    // step actions.
    registerAction([this] { _stepIntervalSpinBox->setEnabled(hasSimulation() && !isSimulationRunning()); });
    registerAction([this] { _stepIntervalSpinBox->setValue(_diagram->simManager()->stepInterval()); });
    registerAction([this] { _runningTimeEdit->setEnabled(hasSimulation()); });
    registerAction([this] { _elementBox->setVisible(!hasSimulation()); });
    registerAction([this] { checkSimValueActions(); });
    // The actions are a fixed set of slots filled from the front of the path list. With 2 paths
    // and 4 actions, slots 0 and 1 get texts and slots 2 and 3 are hidden with their old texts;
    // paths beyond the last slot are not shown.
    registerAction([this] {
        QStringList const paths = _settings->MainWindow.RecentKfdFilePaths.get();
        for (int i = 0; i < _recentFileActions.size(); ++i) {
            QAction* const action = _recentFileActions.at(i);
            bool const used = i < paths.size();
            if (used) {
                // A menu entry takes "&" for the mark of its access key and shows "&&" as one.
                action->setText(
                    QFileInfo(paths.at(i)).fileName().replace(QLatin1Char('&'), QStringLiteral("&&")));
                // The menu text holds the file name alone, so the full path in the tool tip is
                // what tells apart files of the same name in different folders.
                action->setToolTip(paths.at(i));
            }
            action->setVisible(used);
        }
    });
    // Kept apart from the action above, so that a change of the idle state need not rebuild the
    // texts.
    registerAction([this] {
        bool const idle = isIdle();
        for (QAction* action : _recentFileActions)
            action->setEnabled(idle);
    });
    registerAction([this] { _helpManualActions->setLanguage(currentLanguage(_settings)); });
    // The limit itself still fits: 100 gives "100%" without colour, 101 gives "101%" on red. The
    // percent sign after %1 is no placeholder and stays in the text.
    registerAction([this] {
        unsigned const percent = _diagram->simManager()->romPercentage();
        _statusRom->setText(QStringLiteral("%1%").arg(percent));
        _statusRom->setBackgroundColor(percent > 100 ? overflowBackground : QColor());
    });
    registerAction([this] {
        unsigned const percent = _diagram->simManager()->ramPercentage();
        _statusRam->setText(QStringLiteral("%1%").arg(percent));
        _statusRam->setBackgroundColor(percent > 100 ? overflowBackground : QColor());
    });
}

void MainWindow::registerEnablingCells()
{
    MainWindowForm* const ui = _ui.get();
    // These named conditions are copied into the enableWhen calls and outlive this function, so
    // they capture the window and no local variable.
    auto idle = [this] { return isIdle(); };
    auto free = [this] { return isFree(); };
    auto simulating = [this] { return hasSimulation(); };
    auto stepping = [this] { return hasSimulation() && !isSimulationRunning(); };
    // The scene is dereferenced without a check because canEditScene has already ruled out null;
    // the order of the two operands matters.
    auto editableWithSelection = [this] { return canEditScene() && _view->diagramScene()->hasSelection(); };

    enableWhen(ui->actionNew, idle);
    enableWhen(ui->actionOpen, idle);
    // Saving is also possible during a simulation, and an unmodified diagram can be saved when
    // isSaveForced says so.
    enableWhen(ui->actionSave,
               [this] { return isFree() && (_diagram->isModified() || _diagram->isSaveForced()); });
    enableWhen(ui->actionSaveAs, free);
    enableWhen(ui->actionSaveScreenshot, free);
    enableWhen(ui->actionUndo, [this] { return isIdle() && _diagram->undoStack()->canUndo(); });
    enableWhen(ui->actionRedo, [this] { return isIdle() && _diagram->undoStack()->canRedo(); });
    enableWhen(ui->actionCut, editableWithSelection);
    // Unlike cutting, copying does not ask for an editable scene, so a selection in a read-only
    // one can still be copied. Without canEditScene the null check has to be made here.
    enableWhen(ui->actionCopy, [this] {
        GraphicsScene* const scene = _view->diagramScene();
        return isIdle() && scene && scene->hasSelection();
    });
    enableWhen(ui->actionPaste, [this] { return canEditScene() && clipboardHasDiagram(); });
    enableWhen(ui->actionDelete, editableWithSelection);
    enableWhen(ui->actionFind, idle);
    enableWhen(ui->actionFindNext, idle);
    enableWhen(ui->actionFindPrevious, idle);
    enableWhen(ui->actionFindBlock, idle);
    enableWhen(ui->actionSelectAll, [this] {
        GraphicsScene* const scene = _view->diagramScene();
        return isIdle() && scene && !scene->areAllSelected();
    });
    enableWhen(ui->actionViewAll, free);
    enableWhen(ui->actionZoomInitial, free);
    enableWhen(ui->actionLockToolbars, free);
    enableWhen(ui->actionEditToolBars, free);
    registerAction([this] {
        bool const on = isIdle();
        _ui->actionListView->setEnabled(on);
        _ui->actionIconView->setEnabled(on);
    });
    registerAction([this] {
        bool const on = isIdle();
        for (QAction* action : {_ui->actionElementBoxSmall, _ui->actionElementBoxMedium,
                                _ui->actionElementBoxLarge, _ui->actionElementBoxHuge})
            action->setEnabled(on);
    });
    enableWhen(ui->actionConnect, [this] { return isIdle() && !device()->isConnected(); });
    enableWhen(ui->actionWriteFirmware, [this] { return isIdle() && device()->isConnected(); });
    enableWhen(ui->actionEraseFirmware, [this] {
        std::shared_ptr<Device> const held = device();
        return isIdle() && held->isConnected() && held->hasFirmware();
    });
    enableWhen(ui->actionWriteDiagram, [this] {
        std::shared_ptr<Device> const held = device();
        return isIdle() && held->isConnected() && held->hasFirmware();
    });
    enableWhen(ui->actionEraseDiagram, [this] { return isIdle() && device()->canEraseDiagram(); });
    enableWhen(ui->actionDeviceInfo, [this] { return isIdle() && device()->isConnected(); });
    enableWhen(ui->actionRunDevice, [this] { return isIdle() && device()->canRun(); });
    // Looser than connecting, which needs an idle window: a controller can be disconnected during
    // a simulation but not connected.
    enableWhen(ui->actionDisconnect, [this] { return isFree() && device()->isConnected(); });
    enableWhen(ui->actionSimulator, free);
    enableWhen(ui->actionSimEnsureVisible, simulating);
    enableWhen(ui->actionSimStart, stepping);
    enableWhen(ui->actionSimPause, [this] { return hasSimulation() && isSimulationRunning(); });
    enableWhen(ui->actionSimStepInto, stepping);
    enableWhen(ui->actionSimStepOver, stepping);
    enableWhen(ui->actionSimLoop, stepping);
    enableWhen(ui->actionSimReset, simulating);
    enableWhen(ui->actionSimRealtime, stepping);
    for (QAction* action : {ui->actionSimDec, ui->actionSimHex, ui->actionSimBin, ui->actionSimChr})
        enableWhen(action, simulating);
    // Start and Pause take turns in one place: exactly one of them is visible. Without a
    // simulation that is Start, shown but disabled by its own rule.
    registerAction([this] {
        bool const running = hasSimulation() && isSimulationRunning();
        _ui->actionSimStart->setVisible(!running);
        _ui->actionSimPause->setVisible(running);
    });
    enableWhen(ui->actionRenumber, idle);
    enableWhen(ui->actionSceneSize, [this] { return canEditScene(); });
    enableWhen(ui->actionAdjustFrame, [this] { return canEditScene(); });
    enableWhen(ui->actionSfx, free);
    enableWhen(ui->actionCanMonitor, free);
    enableWhen(ui->actionCheckDiagram, idle);
    enableWhen(ui->actionSettings, free);
    enableWhen(ui->actionCheckForUpdates, idle);
    enableWhen(ui->actionAbout, free);
    // Follows the wiring command alone and not isIdle, so aborting stays possible while such a
    // command is active.
    enableWhen(_abortAction, [this] { return _diagram->wiringCommandHolder()->isActive(); });
}

void MainWindow::registerCheckCells()
{
    registerAction([this] { checkElementBoxViewActions(); });
    registerAction([this] { checkElementBoxSizeActions(); });
    // The action means "locked" and the setting means "movable", hence the negation. Setting both
    // in one action keeps the check mark and the tool bars in step.
    registerAction([this] {
        bool const movable = _settings->MainWindow.ToolBarsMovable.get();
        _ui->actionLockToolbars->setChecked(!movable);
        _toolBars->setMovable(movable);
    });
    registerAction([this] { _ui->actionSimulator->setChecked(hasSimulation()); });
    registerAction(
        [this] { _ui->actionSimEnsureVisible->setChecked(_diagram->simManager()->ensureVisible()); });
    registerAction([this] { _ui->actionSimRealtime->setChecked(_diagram->simManager()->isRealtime()); });
    // The view may show no scene; the cursor taken from the last one is then dropped instead of
    // staying on the view.
    registerAction([this] {
        GraphicsScene* const scene = _view->diagramScene();
        if (scene)
            _view->setCursor(scene->cursor());
        else
            _view->unsetCursor();
    });
}

void MainWindow::checkSimValueActions()
{
    NumeralSystem const mode = _settings->MainWindow.SimValueMode.get();
    _ui->actionSimDec->setChecked(mode == DEC);
    _ui->actionSimHex->setChecked(mode == HEX);
    _ui->actionSimBin->setChecked(mode == BIN);
    _ui->actionSimChr->setChecked(mode == CHR);
}

void MainWindow::checkElementBoxViewActions()
{
    bool const iconMode = _settings->BlockBox.IconMode.get();
    _ui->actionListView->setChecked(!iconMode);
    _ui->actionIconView->setChecked(iconMode);
}

// Actions and sizes are matched by position, so both lists must keep the same order and length. A
// stored size of 32 checks only the third action, Large; a size of 20 matches nothing and leaves
// all four unchecked.
void MainWindow::checkElementBoxSizeActions()
{
    int const size = _settings->BlockBox.IconSize.get();
    QList<QAction*> const actions{_ui->actionElementBoxSmall, _ui->actionElementBoxMedium,
                                  _ui->actionElementBoxLarge, _ui->actionElementBoxHuge};
    int const sizes[] = {16, 24, 32, 48};
    // In an exclusive group a checked action stays checked until another one is; an unknown size
    // must leave all four unchecked, so the group lets go while they are set.
    QActionGroup* const group = actions.first()->actionGroup();
    // An action outside a group has a null group, and the marks are then set directly.
    if (group)
        group->setExclusive(false);
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(size == sizes[i]);
    // Exclusivity is turned on again only after the last mark is set, so that later clicks again
    // leave one size checked.
    if (group)
        group->setExclusive(true);
}
