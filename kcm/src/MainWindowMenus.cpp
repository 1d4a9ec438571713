/*
 * Creates the menu bar and the tool bar and connects each action to the window's parts. Display
 * choices go to CanMon, to the widgets themselves or to the cells commandLineShown and
 * registerView; capture commands go to CanMon, with starting and options routed through Impl. The
 * tool bar reuses the menus' QAction objects, so checked and enabled states agree in both places.
 * Actions needed outside buildMenus() are kept in Impl's fields, the others stay local.
 */
#include "MainWindowImpl.h"

#include "MainWindowTable.h"
#include "MainWindowTextEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The icon of an action or a status field from the resource bundle.
QIcon loadIcon(char const* name)
{
    static QString const pattern = QStringLiteral(":/images/%1.ico");
    return QIcon(pattern.arg(QLatin1String(name)));
}

// An action of a menu, named for the tests that drive the window.
QAction* addMenuAction(QMenu* menu, char const* name, QString const& text, char const* icon = nullptr)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (icon)
        action->setIcon(loadIcon(icon));
    return action;
}

// The state is set before the caller connects a handler, so the initial value triggers nothing.
// Whatever the action controls must therefore start in the same state by itself.
QAction* addCheckableAction(QMenu* menu, char const* name, QString const& text, bool checked,
                            char const* icon = nullptr)
{
    QAction* action = addMenuAction(menu, name, text, icon);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

void MainWindow::Impl::buildMenus()
{
    QMenuBar* bar = window->menuBar();
    toolBar = new QToolBar(MainWindow::tr("Toolbar"), window);
    // QMainWindow::saveState() identifies tool bars by object name; a changed name would lose the
    // stored position.
    toolBar->setObjectName(QStringLiteral("tool-bar"));
    window->addToolBar(toolBar);

    QMenu* file = bar->addMenu(MainWindow::tr("File"));
    QAction* save = addMenuAction(file, "save", MainWindow::tr("Save"), "save");
    // The result can be dropped: saveLog() reports a failure itself, and a cancelled dialog needs
    // no message.
    QObject::connect(save, &QAction::triggered, window, [this] { saveLog(window); });
    QAction* exit = addMenuAction(file, "exit", MainWindow::tr("Exit"), "exit");
    // Goes through closeEvent(), so leaving by the menu also asks about the log and stores the
    // settings.
    QObject::connect(exit, &QAction::triggered, window, &QWidget::close);

    QMenu* edit = bar->addMenu(MainWindow::tr("Edit"));
    copyAction = addMenuAction(edit, "copy", MainWindow::tr("Copy"));
    // Copies from whichever pane has the later focusTime; when the two are equal, the table is
    // used.
    QObject::connect(copyAction, &QAction::triggered, window, [this] {
        if (textEdit->focusTime > table->focusTime)
            textEdit->copy();
        else
            copyTable();
    });
    selectAllAction = addMenuAction(edit, "select-all", MainWindow::tr("Select All"));
    // Decides by the same rule as Copy, so that Select All followed by Copy works on one pane.
    QObject::connect(selectAllAction, &QAction::triggered, window, [this] {
        if (textEdit->focusTime > table->focusTime)
            textEdit->selectAll();
        else
            table->selectAll();
    });

    QMenu* view = bar->addMenu(MainWindow::tr("View"));
    // The tool bar's own action, which follows its visibility even when that changes through a
    // restored layout or the bar's context menu.
    view->addAction(toolBar->toggleViewAction());
    QAction* panel = addCheckableAction(view, "panel", MainWindow::tr("Panel"), true);
    QObject::connect(panel, &QAction::toggled, table, &QWidget::setVisible);
    QAction* log = addCheckableAction(view, "log", MainWindow::tr("Log"), true);
    QObject::connect(log, &QAction::toggled, textEdit, &QWidget::setVisible);
    QAction* commandLineAction =
        addCheckableAction(view, "command-line", MainWindow::tr("Command Line"), true);
    // Sets a cell rather than hiding one widget, because the command line is three: the box and
    // the buttons Run and Abort.
    QObject::connect(commandLineAction, &QAction::toggled, window,
                     [this](bool on) { commandLineShown.set(on); });
    view->addSeparator();
    QAction* hold =
        addCheckableAction(view, "hold-highlights", MainWindow::tr("Hold Highlights"), false, "hold-hl");
    QObject::connect(hold, &QAction::toggled, window, [this](bool on) { canMon->setHoldHighlights(on); });
    resetHighlightsAction =
        addMenuAction(view, "reset-highlights", MainWindow::tr("Reset Highlights"), "reset-hl");
    QObject::connect(resetHighlightsAction, &QAction::triggered, window,
                     [this] { canMon->resetHighlights(); });
    view->addSeparator();
    QAction* reg = addCheckableAction(view, "reg", MainWindow::tr("Reg"), false, "16-bit");
    QObject::connect(reg, &QAction::toggled, window, [this](bool on) { registerView.set(on); });
    view->addSeparator();
    QAction* hex = addCheckableAction(view, "hex", MainWindow::tr("Hex"), true, "hex");
    QAction* dec = addCheckableAction(view, "dec", MainWindow::tr("Dec"), false, "dec");
    QAction* bin = addCheckableAction(view, "bin", MainWindow::tr("Bin"), false, "bin");
    // The exclusive group unchecks the previous choice when another is made.
    auto* numbers = new QActionGroup(window);
    numbers->setExclusive(true);
    for (QAction* action : {hex, dec, bin})
        numbers->addAction(action);
    // The group's triggered signal comes once for each choice, whereas toggled would also report
    // the action being unchecked. What is neither dec nor bin counts as Hex. Nothing is sent at
    // the start, so CanMon's initial mode has to be the one checked here, Hex.
    QObject::connect(numbers, &QActionGroup::triggered, window, [this, dec, bin](QAction* chosen) {
        canMon->setNumMode(chosen == dec ? CanMon::Dec : chosen == bin ? CanMon::Bin : CanMon::Hex);
    });
    view->addSeparator();
    QAction* zoomIn = addMenuAction(view, "zoom-in", MainWindow::tr("Zoom In"), "zoom-in");
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    // One step is one point; zoom() holds the size at the default as its lower limit.
    QObject::connect(zoomIn, &QAction::triggered, window, [this] { zoom(+1); });
    QAction* zoomOut = addMenuAction(view, "zoom-out", MainWindow::tr("Zoom Out"), "zoom-out");
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QObject::connect(zoomOut, &QAction::triggered, window, [this] { zoom(-1); });

    QMenu* capture = bar->addMenu(MainWindow::tr("Capture"));
    optionsAction = addMenuAction(capture, "options", MainWindow::tr("Options"), "options");
    QObject::connect(optionsAction, &QAction::triggered, window, [this] { showOptions(window); });
    startAction = addMenuAction(capture, "start", MainWindow::tr("Start"), "start");
    QObject::connect(startAction, &QAction::triggered, window, [this] { startCapture(); });
    pauseAction = addMenuAction(capture, "pause", MainWindow::tr("Pause"), "pause");
    // Pause and Resume share this key. Qt treats a shortcut of two enabled actions as ambiguous
    // and triggers neither, so at most one of them may be enabled at a time.
    pauseAction->setShortcut(Qt::Key_Pause);
    QObject::connect(pauseAction, &QAction::triggered, window, [this] { canMon->setPause(true); });
    resumeAction = addMenuAction(capture, "resume", MainWindow::tr("Resume"), "start");
    resumeAction->setShortcut(Qt::Key_Pause);
    QObject::connect(resumeAction, &QAction::triggered, window, [this] { canMon->setPause(false); });
    stopAction = addMenuAction(capture, "stop", MainWindow::tr("Stop"), "stop");
    stopAction->setShortcut(Qt::Key_Escape);
    // Asks for the stop without waiting for the worker, unlike closeEvent(), which calls wait() as
    // well.
    QObject::connect(stopAction, &QAction::triggered, window, [this] { canMon->stop(); });

    // The order here is the order of the buttons, independent of the menus.
    toolBar->addActions({save, optionsAction, startAction, pauseAction, resumeAction, stopAction});
    toolBar->addSeparator();
    toolBar->addActions({hold, resetHighlightsAction});
    toolBar->addSeparator();
    toolBar->addAction(reg);
    toolBar->addSeparator();
    toolBar->addActions({hex, dec, bin});
    toolBar->addSeparator();
    toolBar->addActions({zoomIn, zoomOut});
}
