/*
 * Fills the main window's tool bars from tables and shows or hides their actions for the current
 * mode. build() comes first: it names the bars, turns the window's widgets into actions, fills the
 * tables and docks the bars. applyVisibility() then walks those tables and rearranges the bars. It
 * relies on modeVisibility(), which picks the setting and the defaults of the mode, and on
 * hiddenActions(), which lays the stored choices over those defaults; storeVisibility() writes
 * changed choices back. Settings know an action only by its identifier, so the identifiers in the
 * table have to stay stable.
 */
#include "MainWindowToolBars.h"

#include "MainWindow.h"
#include "MainWindowForm.h"
#include "ZoomSpinBox.h"

#include "diagnostics/DiagnosticLines.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolBar>

namespace {

QToolBar* newToolBar(MainWindow* window)
{
    // The window is the parent and so deletes the bar; the bar is docked only later, in build().
    return new QToolBar(window);
}

QString toolBarText(char const* source)
{
    // The class is no QObject and has no tr() of its own, so the context is given by hand. The
    // literals are marked with QT_TRANSLATE_NOOP where they stand, for the translation tools to
    // find them.
    return QCoreApplication::translate("MainWindow", source);
}

} // namespace

MainWindowToolBars::MainWindowToolBars(MainWindow* window)
    : window(window)
    , fileToolBar(newToolBar(window))
    , toolBarEdit(newToolBar(window))
    , toolBarUndo(newToolBar(window))
    , toolBarFind(newToolBar(window))
    , viewToolBar(newToolBar(window))
    , dimensionsToolBar(newToolBar(window))
    , serviceToolBar(newToolBar(window))
    , simulatorToolBar(newToolBar(window))
    , deviceToolBar(newToolBar(window))
    , toolBarLanguage(newToolBar(window))
    , toolBarHelp(newToolBar(window))
{
}

MainWindowToolBars::~MainWindowToolBars() = default;

// The order must match the names array in build(), which pairs the two lists by position.
QList<QToolBar*> MainWindowToolBars::toolBarList() const
{
    return {fileToolBar,    toolBarEdit,      toolBarUndo,   toolBarFind,     viewToolBar, dimensionsToolBar,
            serviceToolBar, simulatorToolBar, deviceToolBar, toolBarLanguage, toolBarHelp};
}

void MainWindowToolBars::build()
{
    // QMainWindow recognises its bars by these names when it saves and restores its state, so a
    // renamed bar loses its stored place. The loop below runs over the bars, so a bar added to
    // toolBarList() needs a name here too, or the array is read past its end.
    char const* const names[] = {"fileToolBar",   "toolBarEdit",       "toolBarUndo",    "toolBarFind",
                                 "viewToolBar",   "dimensionsToolBar", "serviceToolBar", "simulatorToolBar",
                                 "deviceToolBar", "toolBarLanguage",   "toolBarHelp"};
    QList<QToolBar*> const bars = toolBarList();
    for (int i = 0; i < bars.size(); ++i)
        bars.at(i)->setObjectName(QString::fromLatin1(names[i]));
    // The widget actions must be made before buildTables(), which copies the pointers into the
    // tables; made later, the tables would hold null.
    zoomAction = addWidgetToToolBar(viewToolBar, window->zoomSpinBox());
    cyclePeriodAction = addWidgetToToolBar(simulatorToolBar, window->stepIntervalSpinBox());
    runningTimeAction = addWidgetToToolBar(simulatorToolBar, window->runningTimeEdit());
    languageAction = addWidgetToToolBar(toolBarLanguage, window->languageComboBox());
    buildTables();
    // The order of the records is the order in which the bars are docked at the top. A bar can be
    // moved to another edge but not float as a window of its own.
    for (ToolBarActions const& record : toolBars) {
        window->addToolBar(Qt::TopToolBarArea, record.toolBar);
        record.toolBar->setFloatable(false);
    }
}

void MainWindowToolBars::buildTables()
{
    MainWindowForm* const ui = window->form();
    // The order of the actions here is their order on the bar, which applyVisibility() rebuilds.
    // An action that stands before a widget also needs a record in insertBefore.
    toolBars = {
        {fileToolBar,
         {ui->actionNew, ui->actionOpen, ui->actionSave, ui->actionSaveAs, ui->actionSaveScreenshot,
          ui->actionProperties}},
        {toolBarEdit, {ui->actionCut, ui->actionCopy, ui->actionPaste, ui->actionDelete}},
        {toolBarUndo, {ui->actionUndo, ui->actionRedo}},
        {toolBarFind, {ui->actionFind, ui->actionFindNext, ui->actionFindPrevious, ui->actionFindBlock}},
        {viewToolBar, {ui->actionViewAll, ui->actionZoomInitial, zoomAction}},
        {dimensionsToolBar, {ui->actionSceneSize, ui->actionAdjustFrame}},
        {serviceToolBar,
         {ui->actionCheckDiagram, ui->actionRenumber, ui->actionSfx, ui->actionCanMonitor,
          ui->actionSettings}},
        {simulatorToolBar,
         {ui->actionSimulator, ui->actionSimStart, ui->actionSimPause, cyclePeriodAction,
          ui->actionSimStepInto, ui->actionSimStepOver, ui->actionSimLoop, ui->actionSimReset,
          ui->actionSimRealtime, runningTimeAction, ui->actionSimDec, ui->actionSimHex, ui->actionSimBin,
          ui->actionSimChr}},
        {deviceToolBar,
         {ui->actionConnect, ui->actionDisconnect, ui->actionDeviceInfo, ui->actionWriteFirmware,
          ui->actionEraseFirmware, ui->actionWriteDiagram, ui->actionEraseDiagram}},
        {toolBarLanguage, {languageAction}},
        {toolBarHelp, {ui->actionCheckForUpdates}},
    };
    // The widgets stay on their bars while the plain actions are taken off and put back, so a
    // plain action simply appended would land behind them. Each action listed here goes in front
    // of its widget instead. On the simulator bar the first three go before the cycle period, the
    // next five before the running time, and the number formats, which are not listed, are
    // appended after both.
    insertBefore = {
        {ui->actionViewAll, zoomAction},
        {ui->actionZoomInitial, zoomAction},
        {ui->actionSimulator, cyclePeriodAction},
        {ui->actionSimStart, cyclePeriodAction},
        {ui->actionSimPause, cyclePeriodAction},
        {ui->actionSimStepInto, runningTimeAction},
        {ui->actionSimStepOver, runningTimeAction},
        {ui->actionSimLoop, runningTimeAction},
        {ui->actionSimReset, runningTimeAction},
        {ui->actionSimRealtime, runningTimeAction},
    };
    // Pause has no identifier and no stored choice; it is shown whenever Start is. An action put
    // here needs no record in the entries below.
    visibilityFollows = {{ui->actionSimPause, ui->actionSimStart}};
    // Serves two ends: it gives the widgets a name in the tool-bar editor, and it tells
    // applyVisibility() which actions are widgets. The names are kept untranslated and are
    // translated when shown.
    widgetNames = {
        {zoomAction, QT_TRANSLATE_NOOP("MainWindow", "Масштаб")},
        {cyclePeriodAction, QT_TRANSLATE_NOOP("MainWindow", "Период цикла")},
        {runningTimeAction, QT_TRANSLATE_NOOP("MainWindow", "Время симулятора")},
        {languageAction, QT_TRANSLATE_NOOP("MainWindow", "Язык")},
    };
    // Each record holds the action, its key in the stored JSON, and its defaults for the editor
    // and for the simulator. Changing a key cuts the user's stored choice off from its action. An
    // action with neither a record here nor one in visibilityFollows is always shown, because
    // hiddenActions() looks at the entries only.
    entries = {
        {ui->actionNew, "FileNew", true, false},
        {ui->actionOpen, "FileOpen", true, false},
        {ui->actionSave, "FileSave", true, false},
        {ui->actionSaveAs, "FileSaveAs", false, false},
        {ui->actionSaveScreenshot, "ExportToPng", false, false},
        {ui->actionProperties, "FileProperties", false, false},
        {ui->actionUndo, "Undo", true, false},
        {ui->actionRedo, "Redo", true, false},
        {ui->actionCut, "Cut", true, false},
        {ui->actionCopy, "Copy", true, false},
        {ui->actionPaste, "Paste", true, false},
        {ui->actionDelete, "Delete", false, false},
        {ui->actionFind, "Find", false, false},
        {ui->actionFindNext, "FindNext", false, false},
        {ui->actionFindPrevious, "FindPrevious", false, false},
        {ui->actionFindBlock, "FindBlock", false, false},
        {ui->actionViewAll, "ViewAll", true, true},
        {ui->actionZoomInitial, "ZoomInitial", true, true},
        {ui->actionConnect, "DevConnect", true, false},
        {ui->actionDisconnect, "DevDisconnect", true, false},
        {ui->actionDeviceInfo, "DevInfo", true, false},
        {ui->actionWriteFirmware, "DevFirmwareWrite", true, false},
        {ui->actionEraseFirmware, "DevFirmwareErase", false, false},
        {ui->actionWriteDiagram, "DevDiagramWrite", true, false},
        {ui->actionEraseDiagram, "DevDiagramErase", true, false},
        {ui->actionSimulator, "SimOnOff", true, true},
        {ui->actionSimStart, "SimStart", false, true},
        {ui->actionSimStepInto, "SimStepInto", false, true},
        {ui->actionSimStepOver, "SimStepOver", false, true},
        {ui->actionSimLoop, "SimCycle", false, true},
        {ui->actionSimReset, "SimReset", false, true},
        {ui->actionSimRealtime, "SimRealtime", false, true},
        {ui->actionSimDec, "SimDec", false, true},
        {ui->actionSimHex, "SimHex", false, true},
        {ui->actionSimBin, "SimBin", false, true},
        {ui->actionSimChr, "SimChr", false, true},
        {ui->actionRenumber, "RenumberBlocks", true, false},
        {ui->actionSfx, "SfxMaker", true, false},
        {ui->actionCanMonitor, "CanMonitor", true, false},
        {ui->actionCheckDiagram, "CheckDiagram", true, false},
        {ui->actionSettings, "Settings", false, false},
        {ui->actionSceneSize, "SceneSize", true, false},
        {ui->actionAdjustFrame, "AdjustFrame", true, false},
        {ui->actionCheckForUpdates, "CheckForUpdates", false, false},
        {zoomAction, "DiagramZoom", true, true},
        {cyclePeriodAction, "SimCyclePeriod", false, true},
        {runningTimeAction, "SimRunningTime", false, true},
        {languageAction, "Language", true, true},
    };
}

// Can run again after a change of language. Only the titles change, not the object names, so the
// saved layout still fits.
void MainWindowToolBars::retranslate()
{
    fileToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Файл")));
    toolBarEdit->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Правка")));
    toolBarUndo->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Отмена")));
    toolBarFind->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Найти")));
    viewToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Вид")));
    dimensionsToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Размеры")));
    serviceToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Сервис")));
    simulatorToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Симулятор")));
    deviceToolBar->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Устройство")));
    toolBarLanguage->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Язык")));
    toolBarHelp->setWindowTitle(toolBarText(QT_TRANSLATE_NOOP("MainWindow", "Справка")));
}

MainWindowToolBars::ModeVisibility MainWindowToolBars::modeVisibility() const
{
    bool const simulator = window->hasSimulation();
    Settings* const settings = window->settings();
    // The cell points into the window's settings, so the result must not outlive them.
    ModeVisibility mode{simulator ? &settings->MainWindow.ToolBarVisibility.Simulator
                                  : &settings->MainWindow.ToolBarVisibility.Editor,
                        {},
                        simulator};
    // The visible flag is only the default of the mode at this point; the stored choice is applied
    // in hiddenActions().
    for (ToolBarEntry const& entry : entries)
        mode.entries.append(
            {entry.action, entry.id, simulator ? entry.simulatorDefault : entry.editorDefault});
    return mode;
}

void MainWindowToolBars::applyVisibility()
{
    QSet<QAction*> const hidden = hiddenActions(modeVisibility());
    for (ToolBarActions const& record : toolBars) {
        bool anyShown = false;
        for (QAction* action : record.actions) {
            // An action decides for itself unless visibilityFollows names another: for Pause this
            // yields Start.
            QAction* const deciding = visibilityFollows.value(action, action);
            bool const show = !hidden.contains(deciding);
            if (widgetNames.contains(action)) {
                // A widget is hidden in place and never taken off, because it serves as the anchor
                // for the actions inserted before it.
                action->setVisible(show);
            } else {
                // A plain action is taken off the bar rather than made invisible, since an
                // invisible QAction would vanish from the menus too. Even a shown action is
                // removed and put back, so that the actions end up in table order whatever was
                // hidden before.
                record.toolBar->removeAction(action);
                if (show) {
                    if (QAction* const anchor = insertBefore.value(action))
                        record.toolBar->insertAction(anchor, action);
                    else
                        record.toolBar->addAction(action);
                }
            }
            anyShown |= show;
        }
        // A tool bar never shown or hidden by hand follows its window, so it counts as shown.
        QToolBar* const bar = record.toolBar;
        bool const shownNow = !bar->testAttribute(Qt::WA_WState_ExplicitShowHide) || !bar->isHidden();
        // A bar with at least one shown action is brought back even if it was hidden by hand, and
        // a bar left without any is closed so that no empty strip remains.
        if (anyShown && bar->isHidden())
            bar->show();
        else if (!anyShown && shownNow)
            bar->close();
    }
}

// Works on the records, so before build() it has no bar to act on.
void MainWindowToolBars::setMovable(bool movable)
{
    for (ToolBarActions const& record : toolBars)
        record.toolBar->setMovable(movable);
}

QAction* MainWindowToolBars::addWidgetToToolBar(QToolBar* toolBar, QWidget* widget)
{
    // The container gives the widget a margin of 3 pixels on the left and right. The layout makes
    // the widget a child of the container, which the tool bar then owns. The returned action is
    // the handle for hiding it, since a tool bar shows and hides its widgets through their
    // actions.
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->addWidget(widget);
    layout->setContentsMargins(3, 0, 3, 0);
    return toolBar->addWidget(container);
}

QJsonObject MainWindowToolBars::readVisibilityObject(Settings::Cell<QJsonValue> const& cell)
{
    QJsonValue const value = cell.get();
    // A missing value or one of another type reads as an empty object, so the defaults of the mode
    // apply.
    return value.isObject() ? value.toObject() : QJsonObject();
}

QSet<QAction*> MainWindowToolBars::hiddenActions(ModeVisibility const& mode)
{
    QJsonObject const stored = readVisibilityObject(*mode.cell);
    QSet<QAction*> hidden;
    // Taken by value, because the stored choice overwrites the default in this copy and the
    // caller's mode must keep it. Only a boolean counts as a choice. For example, SimStart is
    // hidden in the editor by default, but a stored true leaves it out of the set.
    for (ModeEntry entry : mode.entries) {
        QJsonValue const choice = stored.value(QLatin1String(entry.id));
        if (choice.isBool())
            entry.visible = choice.toBool();
        if (!entry.visible)
            hidden.insert(entry.action);
    }
    return hidden;
}

void MainWindowToolBars::storeVisibility(ModeVisibility const& mode, QSet<QAction*> const& hidden)
{
    // Starting from the stored object keeps keys that no entry knows.
    QJsonObject object = readVisibilityObject(*mode.cell);
    QJsonObject const unchanged = object;
    for (ModeEntry const& entry : mode.entries) {
        QJsonValue const stored = unchanged.value(QLatin1String(entry.id));
        // An entry is written only if it differs from what was in effect, so one never changed
        // gets no key and goes on following its default. FileSaveAs, by default false and with
        // nothing stored, gets true when ticked; unticked later, it gets a stored false rather
        // than losing its key.
        bool const effective = stored.isBool() ? stored.toBool() : entry.visible;
        bool const shown = !hidden.contains(entry.action);
        if (shown != effective)
            object.insert(QLatin1String(entry.id), shown);
    }
    // The setting is written only when the object really differs. The bars are not touched here;
    // applyVisibility() does that.
    if (object != unchanged) {
        mode.cell->set(object);
        qCDebug(diagnosticLines).noquote() << "tool-bars has been set to settings";
    } else {
        qCDebug(diagnosticLines).noquote() << "tool-bars has not been changed";
    }
}
