/*
 * Drives a real MainWindow through its settings, file logic, diagram and simulation, and checks
 * what the user would see: titles, action states, tool bars, message boxes and the stored layout.
 * The window and the tests share one Settings instance, so a test that needs a stored value sets
 * it before it builds the window, acts, pumps an update pass where states have to settle, and then
 * asserts. A call that opens a modal box blocks until the box is answered, so the answer is
 * registered before that call. The last part needs no window: it throws exceptions and compares
 * the text that the exception handler makes of them.
 */
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "DiagnosticLinesShown.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "app/MainWindowExceptionHandler.h"
#include "app/MainWindowFileLogic.h"
#include "app/MainWindowForm.h"
#include "app/MainWindowToolBars.h"
#include "app/ZoomSpinBox.h"
#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "device/Database.h"
#include "editor/ClipboardManager.h"
#include "editor/Diagram.h"
#include "editor/ElementBoxWidget.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "filefailure/PathDisplay.h"
#include "kfd/Kfd.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/StatusBarLabel.h"
#include "settings/Translator.h"
#include "simulator/LowLevelSimulator.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <new>
#include <stdexcept>

namespace {

class MainWindowTest : public AppFolders {
protected:
    // googletest calls only the most derived SetUp, so the base one has to be called here by hand;
    // the setting is written after it.
    void SetUp() override
    {
        AppFolders::SetUp();
        // A remembered device type, so that a new diagram asks nothing.
        Settings::instance()->Diagram.StartupDeviceType.set(AppDiagrams::simulatorTarget);
    }

    // The window reads the shared settings, so a test that wants it to start from a stored value
    // has to set that value before this call. The window has no parent and belongs to the caller,
    // whose pointer destroys it at the end of its scope. The pass pumped here lets the first
    // states settle before the caller reads them.
    std::unique_ptr<MainWindow> newWindow()
    {
        auto window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
        pumpUpdatePass();
        return window;
    }

    // A new diagram of the simulator target through the file logic, which shows its scene, with
    // one gate on it.
    static void drawGate(MainWindow& window)
    {
        window.fileLogic()->newFile(true);
        AppDiagrams::addAndGate(*window.diagram());
    }

    // Looks the bar up by its object name. An unknown name gives null, and the callers use the
    // result at once, so a renamed bar ends the test in a crash and not in a failed expectation.
    static QToolBar* toolBar(MainWindow& window, char const* name)
    {
        return window.findChild<QToolBar*>(QString::fromLatin1(name));
    }
};

TEST_F(MainWindowTest, FormHoldsTheMenusAndTheFileMenuEndsWithTheRecentFiles)
{
    auto window = newWindow();
    MainWindowForm* ui = window->form();
    QStringList titles;
    for (QAction* entry : window->menuBar()->actions())
        titles.append(entry->text());
    EXPECT_EQ(titles,
              (QStringList{"&Файл", "&Правка", "&Вид", "&Устройство", "С&имулятор", "С&ервис", "&Справка"}));
    // The end of the menu is fixed: five recent file entries, a separator, Exit. Positions are
    // counted from the back, so entries added at the top of the menu do not disturb the check.
    // With 12 entries, the recent files are at 5 to 9, the separator at 10 and Exit at 11.
    QList<QAction*> const file = ui->fileMenu->actions();
    // Fewer than seven entries would make the index size() - 7 negative, so the test stops here in
    // that case.
    ASSERT_GE(file.size(), 7);
    EXPECT_EQ(file.last(), ui->actionExit);
    EXPECT_TRUE(file.at(file.size() - 2)->isSeparator());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.at(file.size() - 7 + i), window->recentFileActions().at(i));
    EXPECT_EQ(ui->helpMenu->actions().last()->menuRole(), QAction::AboutQtRole);
    // createPopupMenu() hands a new menu to its caller, which has to delete it.
    std::unique_ptr<QMenu> popup(window->createPopupMenu());
    EXPECT_EQ(popup->actions(), (QList<QAction*>{ui->actionLockToolbars, ui->actionEditToolBars}));
}

TEST_F(MainWindowTest, StatusBarShowsTheFieldsInTheirOrder)
{
    auto window = newWindow();
    QList<StatusBarLabel*> const fields = window->statusBar()->findChildren<StatusBarLabel*>();
    QStringList order;
    for (char const* name : {"device", "optimization", "connection", "firmware", "diagram", "rom", "ram"})
        order.append(QString::fromLatin1(name));
    // Compares neighbours, so seven names give six comparisons. The + 1 turns "less than" into
    // "not greater than": two fields at the same x pass, and only a field that lies to the right
    // of its successor fails.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_LT(window->statusField(order.at(i))->x(), window->statusField(order.at(i + 1))->x() + 1);
    EXPECT_EQ(window->statusField("connection")->text(), QStringLiteral("не подкл."));
    EXPECT_EQ(window->statusField("optimization")->text(), QStringLiteral("вкл."));
    EXPECT_EQ(window->statusField("firmware")->text(), QStringLiteral("недоступно"));
    // isVisibleTo() tells whether the field would be seen if the window were shown. The window is
    // not shown in this test, so isVisible() would be false for every field and prove nothing.
    EXPECT_FALSE(window->statusField("rom")->isVisibleTo(window.get()));
    EXPECT_FALSE(window->checkResultField()->isVisibleTo(window.get()));
    EXPECT_EQ(fields.size(), 8);
}

TEST_F(MainWindowTest, TitleNamesTheDiagramTheProgramAndTheVersion)
{
    auto window = newWindow();
    QString const version = Database::instance()->version().text;
    // windowTitle() returns the text as it was set, with the [*] placeholder still in it; Qt
    // replaces the placeholder only in the title that goes to the native window.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Безымянный[*] - VazirLab ") + version);
    EXPECT_EQ(MainWindow::windowTitleFor(QStringLiteral("/a/b.kfd")),
              QStringLiteral("/a/b.kfd[*] - VazirLab ") + version);
}

// The title bar shows the file's name as it is, also a name that holds the characters with which
// the title marks a changed diagram; the mark comes after the name only.
TEST_F(MainWindowTest, TitleShowsTheFileNameAsItIs)
{
    auto window = newWindow();
    // The name holds one single placeholder and one doubled. Qt reads a single [*] as the place of
    // the mark and a doubled one as an escaped literal, so both forms have to come through
    // unchanged.
    QString const path = AppDiagrams::saveAndGate(file(QStringLiteral("plant[*]v2 [*][*].kfd")));
    window->show();
    ASSERT_TRUE(window->fileLogic()->openPath(path));
    pumpUpdatePass();
    QString const version = Database::instance()->version().text;
    // The native window exists only once the widget has been shown. Its title is the text after Qt
    // has resolved the placeholders, which is what this test compares.
    ASSERT_TRUE(window->windowHandle());
    EXPECT_EQ(window->windowHandle()->title().toStdString(),
              (path + QStringLiteral(" - VazirLab ") + version).toStdString());
    // Deleting the gate is the change that brings up the mark: the same title now has one asterisk
    // between the path and the program's name.
    window->diagram()->scene()->blocks().first()->setSelectionState(true);
    window->diagram()->scene()->deleteSelection();
    pumpUpdatePass();
    EXPECT_EQ(window->windowHandle()->title().toStdString(),
              (path + QStringLiteral("* - VazirLab ") + version).toStdString());
}

// One expected state: the object name of an action and whether it should be enabled.
struct ActionState {
    char const* action;
    bool enabled;
};

// Finds each action by its object name in the window. An unknown name stops this list, since
// ASSERT_TRUE returns from the function, but the calling test goes on; a wrong state is reported
// and the list continues. The function has to return void for ASSERT_TRUE to compile.
void expectStates(MainWindow& window, std::initializer_list<ActionState> states)
{
    for (ActionState const& state : states) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(state.action));
        ASSERT_TRUE(action) << state.action;
        EXPECT_EQ(action->isEnabled(), state.enabled) << state.action;
    }
}

// The starting point is a fresh window with nothing drawn, no device connected and no simulation.
// Saving under a new name is offered although plain Save is not, since there is no change to save
// yet.
TEST_F(MainWindowTest, ActionStatesOfAnIdleEditor)
{
    auto window = newWindow();
    expectStates(*window, {{"actionNew", true},
                           {"actionOpen", true},
                           {"actionSave", false},
                           {"actionSaveAs", true},
                           {"actionUndo", false},
                           {"actionCut", false},
                           {"actionCopy", false},
                           {"actionDelete", false},
                           {"actionSelectAll", false},
                           {"actionConnect", true},
                           {"actionDisconnect", false},
                           {"actionWriteFirmware", false},
                           {"actionWriteDiagram", false},
                           {"actionDeviceInfo", false},
                           {"actionSimulator", true},
                           {"actionSimStart", false},
                           {"actionSimPause", false},
                           {"actionSimReset", false},
                           {"actionSimDec", false},
                           {"actionSceneSize", true},
                           {"actionRenumber", true},
                           {"actionExit", true},
                           {"actionDefaultSettings", true},
                           {"actionProperties", true}});
    EXPECT_FALSE(window->abortAction()->isEnabled());
    // Start and Pause are checked for visibility and not only for being enabled: without a running
    // simulation, Start is shown and Pause is hidden.
    EXPECT_TRUE(window->form()->actionSimStart->isVisible());
    EXPECT_FALSE(window->form()->actionSimPause->isVisible());
    EXPECT_TRUE(window->elementBox()->isVisibleTo(window.get()));
}

TEST_F(MainWindowTest, ActionStatesFollowTheDiagram)
{
    auto window = newWindow();
    drawGate(*window);
    window->view()->showScene(window->diagram()->scene());
    // With everything selected, the commands that need a selection are on, while Select All itself
    // goes off because it has nothing left to add.
    window->diagram()->scene()->selectAll();
    pumpUpdatePass();
    expectStates(
        *window,
        {{"actionCut", true}, {"actionCopy", true}, {"actionDelete", true}, {"actionSelectAll", false}});
    // The deletion is one undoable change, so Undo and Save come on and the window counts as
    // modified. Redo stays off because nothing has been undone.
    window->diagram()->scene()->deleteSelection();
    pumpUpdatePass();
    expectStates(*window, {{"actionUndo", true}, {"actionSave", true}, {"actionRedo", false}});
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(MainWindowTest, ActionStatesOfAPausedSimulation)
{
    auto window = newWindow();
    drawGate(*window);
    // createSim() without start() gives a simulation that exists but does not run, which is the
    // paused state. Start is therefore enabled, and so are the stepping actions.
    window->diagram()->simManager()->createSim();
    pumpUpdatePass();
    expectStates(*window, {{"actionSimStart", true},
                           {"actionSimStepInto", true},
                           {"actionSimLoop", true},
                           {"actionSimRealtime", true},
                           {"actionSimReset", true},
                           {"actionSimDec", true},
                           {"actionNew", false},
                           {"actionOpen", false},
                           {"actionCut", false},
                           {"actionPaste", false},
                           {"actionUndo", false},
                           {"actionConnect", false},
                           {"actionSaveAs", true},
                           {"actionSimulator", true},
                           {"actionSettings", true}});
    // The mode changes more than the actions: the element box gives way, the memory field appears
    // in the status bar and the connection field leaves it. Visibility is asked relative to the
    // window, which is not shown here.
    EXPECT_TRUE(window->form()->actionSimulator->isChecked());
    EXPECT_TRUE(window->stepIntervalSpinBox()->isEnabled());
    EXPECT_FALSE(window->elementBox()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->statusField("rom")->isVisibleTo(window.get()));
    EXPECT_FALSE(window->statusField("connection")->isVisibleTo(window.get()));
    // Ending the simulation has to bring the editor back. Start goes off again since it needs an
    // existing simulation, and New is unlocked.
    window->diagram()->simManager()->destroySim();
    pumpUpdatePass();
    expectStates(*window, {{"actionSimStart", false}, {"actionNew", true}});
    EXPECT_FALSE(window->form()->actionSimulator->isChecked());
}

TEST_F(MainWindowTest, ViewCommandsKeepTheirWidgetsOnTheRealState)
{
    auto window = newWindow();
    // Setting a spin box from code does not emit editingFinished, so the handler is called
    // directly. The value 5 ends as 10 in both the view and the box: the box must not keep showing
    // a zoom that the view does not have.
    window->zoomSpinBox()->setValue(5);
    window->zoomEditingFinished();
    EXPECT_EQ(window->view()->zoomPercent(), 10);
    EXPECT_EQ(window->zoomSpinBox()->value(), 10);
    GraphicsScene* top = window->view()->diagramScene();
    // The view already shows the outermost scene, so leaving a block has to change nothing, and
    // the button for it stays hidden.
    window->leaveBlock();
    EXPECT_EQ(window->view()->diagramScene(), top);
    EXPECT_FALSE(window->leaveBlockButton()->isVisibleTo(window.get()));
}

// The database's list, the menu and the combo box share one order, so the same index means the
// same language in all three. The test relies on this when it picks index 1 in the box and looks
// for the tick at index 1 in the menu.
TEST_F(MainWindowTest, LanguagesAreOfferedInTheMenuAndTheComboBox)
{
    QList<QLocale::Language> const languages = Database::instance()->languages();
    auto window = newWindow();
    EXPECT_EQ(window->languageActions().size(), languages.size());
    EXPECT_EQ(window->languageComboBox()->count(), languages.size());
    EXPECT_EQ(window->form()->menuLanguage->menuAction()->isVisible(), languages.size() > 1);
    // The steps below read index 1, so they need at least two languages.
    ASSERT_GE(languages.size(), 2);
    // A choice in the combo box goes to the settings, and the menu follows: after the pass the
    // second entry is ticked and the first is not.
    window->languageComboBox()->setCurrentIndex(1);
    pumpUpdatePass();
    EXPECT_EQ(currentLanguage(Settings::instance()), languages.at(1));
    EXPECT_TRUE(window->languageActions().at(1)->isChecked());
    EXPECT_FALSE(window->languageActions().at(0)->isChecked());
}

TEST_F(MainWindowTest, ToolBarsShowTheDefaultsOfEachMode)
{
    auto window = newWindow();
    // isVisible() is true only when the window itself is shown, so without this line every bar
    // would count as hidden.
    window->show();
    pumpUpdatePass();
    for (char const* shown : {"fileToolBar", "toolBarEdit", "toolBarUndo", "viewToolBar", "dimensionsToolBar",
                              "serviceToolBar", "simulatorToolBar", "deviceToolBar", "toolBarLanguage"})
        EXPECT_TRUE(toolBar(*window, shown)->isVisible()) << shown;
    EXPECT_FALSE(toolBar(*window, "toolBarFind")->isVisible());
    EXPECT_FALSE(toolBar(*window, "toolBarHelp")->isVisible());
    EXPECT_EQ(
        toolBar(*window, "fileToolBar")->actions(),
        (QList<QAction*>{window->form()->actionNew, window->form()->actionOpen, window->form()->actionSave}));

    // From here on the bars of the simulation mode are expected. Creating the simulation is enough
    // to switch them, it need not run; destroying it brings the editor's file bar back.
    drawGate(*window);
    window->diagram()->simManager()->createSim();
    pumpUpdatePass();
    for (char const* shown : {"viewToolBar", "simulatorToolBar", "toolBarLanguage"})
        EXPECT_TRUE(toolBar(*window, shown)->isVisible()) << shown;
    for (char const* hidden : {"fileToolBar", "toolBarEdit", "deviceToolBar", "serviceToolBar"})
        EXPECT_FALSE(toolBar(*window, hidden)->isVisible()) << hidden;
    window->diagram()->simManager()->destroySim();
    pumpUpdatePass();
    EXPECT_TRUE(toolBar(*window, "fileToolBar")->isVisible());
}

TEST_F(MainWindowTest, AStoredChoiceHidesAnActionAndTheActionThatFollowsIt)
{
    // The stored object maps action keys to choices and has to be there before the window builds
    // its bars. Here it hides New and holds a foreign key with a number as its value, which must
    // not upset the reading.
    Settings::instance()->MainWindow.ToolBarVisibility.Editor.set(
        QJsonObject{{"SimStart", true}, {"FileNew", false}, {"Foreign", 3}});
    auto window = newWindow();
    QList<QAction*> const file = toolBar(*window, "fileToolBar")->actions();
    EXPECT_FALSE(file.contains(window->form()->actionNew));
    QList<QAction*> const sim = toolBar(*window, "simulatorToolBar")->actions();
    int const start = sim.indexOf(window->form()->actionSimStart);
    ASSERT_GE(start, 0);
    // Pause has to come straight after Start although no choice is stored for it. value() gives
    // null past the end of the list, so a bar that ends with Start fails the comparison and does
    // not read out of range.
    EXPECT_EQ(sim.value(start + 1), window->form()->actionSimPause);
}

TEST_F(MainWindowTest, ToolBarEditorStoresOnlyTheChangedChoices)
{
    // A key that no action owns is stored beforehand, to see that the editor dialog keeps it when
    // it writes its own choices.
    Settings::instance()->MainWindow.ToolBarVisibility.Editor.set(
        QJsonObject{{"Foreign", QStringLiteral("x")}});
    auto window = newWindow();
    window->show();
    pumpUpdatePass();
    // The dialog is modal, so trigger() below does not return until this answer has run. The
    // answer is therefore registered first and does its checks while the dialog is open.
    answerNextModal([](QWidget* modal) {
        auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
        ASSERT_TRUE(tree);
        QTreeWidgetItem* file = tree->topLevelItem(0);
        EXPECT_EQ(file->text(0), QStringLiteral("Файл"));
        // Partially checked means that some of the group's entries are on the bar and some are
        // not. Clearing the group has to clear each child, which the loop confirms.
        EXPECT_EQ(file->checkState(0), Qt::PartiallyChecked);
        file->setCheckState(0, Qt::Unchecked);
        for (int i = 0; i < file->childCount(); ++i)
            EXPECT_EQ(file->child(i)->checkState(0), Qt::Unchecked);
        QTreeWidgetItem* help = tree->topLevelItem(10);
        help->child(0)->setCheckState(0, Qt::Checked);
        // Ticking the first child is enough to make the whole group checked, so the state of the
        // group follows its children as well as the other way round.
        EXPECT_EQ(help->checkState(0), Qt::Checked);
        static_cast<QDialog*>(modal)->accept();
    });
    DiagnosticLinesShown const shown;
    window->form()->actionEditToolBars->trigger();
    EXPECT_EQ(shown.lines(), QStringList(QStringLiteral("tool-bars has been set to settings")));
    QJsonValue const stored = Settings::instance()->MainWindow.ToolBarVisibility.Editor.get();
    // Only choices that differ from the defaults are written: New, Open and Save were on and are
    // now false, and one help entry was off and is now true. The entries of the file group that
    // were already off do not appear, and the foreign key is kept.
    EXPECT_EQ(stored.toObject(), (QJsonObject{{"Foreign", QStringLiteral("x")},
                                              {"FileNew", false},
                                              {"FileOpen", false},
                                              {"FileSave", false},
                                              {"CheckForUpdates", true}}));
    // The two modes have separate cells. The dialog was opened in the editor mode, so the cell of
    // the simulation mode stays unset.
    EXPECT_TRUE(Settings::instance()->MainWindow.ToolBarVisibility.Simulator.get().isNull());
    pumpUpdatePass();
    EXPECT_FALSE(toolBar(*window, "fileToolBar")->isVisible());
    EXPECT_TRUE(toolBar(*window, "toolBarHelp")->isVisible());
}

// Accepting without a change still reports a line, but the cell must stay absent. An empty object
// stored here would make present() true, although nothing was chosen.
TEST_F(MainWindowTest, ToolBarEditorAcceptedUnchangedLeavesTheChoices)
{
    auto window = newWindow();
    acceptNextDialog();
    DiagnosticLinesShown const shown;
    window->form()->actionEditToolBars->trigger();
    EXPECT_EQ(shown.lines(), QStringList(QStringLiteral("tool-bars has not been changed")));
    EXPECT_FALSE(Settings::instance()->MainWindow.ToolBarVisibility.Editor.present());
}

TEST_F(MainWindowTest, ToolBarEditorCancelledStoresNothing)
{
    auto window = newWindow();
    rejectNextDialog();
    window->form()->actionEditToolBars->trigger();
    EXPECT_FALSE(Settings::instance()->MainWindow.ToolBarVisibility.Editor.present());
    EXPECT_FALSE(Settings::instance()->MainWindow.ToolBarVisibility.Geometry.present());
}

// The action says "locked" and the setting says "movable", so the two are opposites: the tick is
// on by default, and triggering it clears the tick and sets the setting to true.
TEST_F(MainWindowTest, LockingTheToolBarsFlipsTheSetting)
{
    auto window = newWindow();
    EXPECT_TRUE(window->form()->actionLockToolbars->isChecked());
    window->form()->actionLockToolbars->trigger();
    pumpUpdatePass();
    EXPECT_TRUE(Settings::instance()->MainWindow.ToolBarsMovable.get());
    EXPECT_FALSE(window->form()->actionLockToolbars->isChecked());
    EXPECT_TRUE(toolBar(*window, "fileToolBar")->isMovable());
}

TEST_F(MainWindowTest, ExclusiveChoicesFollowTheirSettings)
{
    // The size 20 belongs to none of the four entries, so none may be ticked. Choosing Medium then
    // stores 24, and the tick follows the stored value.
    Settings::instance()->BlockBox.IconSize.set(20);
    auto window = newWindow();
    MainWindowForm* ui = window->form();
    for (QAction* size : {ui->actionElementBoxSmall, ui->actionElementBoxMedium, ui->actionElementBoxLarge,
                          ui->actionElementBoxHuge})
        EXPECT_FALSE(size->isChecked());
    ui->actionElementBoxMedium->trigger();
    EXPECT_EQ(Settings::instance()->BlockBox.IconSize.get(), 24);
    EXPECT_TRUE(ui->actionElementBoxMedium->isChecked());
    ui->actionListView->trigger();
    EXPECT_FALSE(Settings::instance()->BlockBox.IconMode.get());
    EXPECT_TRUE(ui->actionListView->isChecked());
    EXPECT_TRUE(ui->actionSimDec->isChecked());
}

TEST_F(MainWindowTest, RecentFileEntriesShowTheStoredPaths)
{
    // A name with no place to break a line for long, which the box shows with places to break.
    // An ampersand, which a menu entry's text takes for the mark of its access key, is shown.
    Settings::instance()->MainWindow.RecentKfdFilePaths.set(
        {"/x/one_of_the_north_pumping_station_diagrams.kfd", "/y/pump & valve.kfd"});
    auto window = newWindow();
    QList<QAction*> const recent = window->recentFileActions();
    EXPECT_EQ(recent.at(0)->text(), QStringLiteral("one_of_the_north_pumping_station_diagrams.kfd"));
    EXPECT_EQ(recent.at(1)->iconText(), QStringLiteral("pump & valve.kfd"));
    EXPECT_EQ(recent.at(1)->toolTip(), QStringLiteral("/y/pump & valve.kfd"));
    EXPECT_TRUE(recent.at(1)->isVisible());
    // The menu keeps a fixed set of entries. With two stored paths, entries 0 and 1 are filled and
    // the third is hidden.
    EXPECT_FALSE(recent.at(2)->isVisible());

    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    // The file does not exist, so opening it has to show the error and drop its path from the
    // stored list; the other path stays. The expected text holds zero-width spaces, which let the
    // box break the long name: here after 20 and after 40 characters of it.
    window->openRecentFile(0);
    EXPECT_EQ(text->value(),
              QStringLiteral("Ошибка.\nФайл не существует.\n"
                             "/x/one_of_the_north_pum\u200Bping_station_diagram\u200Bs.kfd"));
    EXPECT_EQ(Settings::instance()->MainWindow.RecentKfdFilePaths.get(), QStringList{"/y/pump & valve.kfd"});
}

TEST_F(MainWindowTest, WindowStateIsSavedAndRestored)
{
    // Kept outside the inner block because the first window is destroyed at its end, before the
    // second one is built. The second window can then take its size and splitter only from the
    // settings.
    QByteArray splitter;
    {
        auto window = newWindow();
        window->show();
        window->setGeometry(100, 120, 900, 700);
        window->splitter()->setSizes({150, 700});
        pumpUpdatePass();
        window->saveWindowSettings();
        splitter = window->splitter()->saveState();
    }
    Settings* settings = Settings::instance();
    EXPECT_TRUE(settings->MainWindow.Geometry.present());
    EXPECT_TRUE(settings->MainWindow.State.present());
    EXPECT_TRUE(settings->BlockBox.CollapsedCategories.present());
    // Saving the window must not create an entry for a dialog that was not opened.
    EXPECT_FALSE(settings->DialogBlockMismatch.Geometry.present());
    auto window = newWindow();
    EXPECT_EQ(window->geometry().size(), QSize(900, 700));
    EXPECT_EQ(window->splitter()->saveState(), splitter);
}

// Nothing has changed, so no answer is registered: the close has to succeed without a question and
// store the layout on its way.
TEST_F(MainWindowTest, ClosingAnUnchangedDiagramStoresTheLayout)
{
    auto window = newWindow();
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Settings::instance()->MainWindow.Geometry.present());
}

TEST_F(MainWindowTest, ClosingAChangedDiagramCanBeCancelled)
{
    auto window = newWindow();
    window->show();
    drawGate(*window);
    window->diagram()->scene()->selectAll();
    window->diagram()->scene()->deleteSelection();
    answerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    // The layout is stored only by a close that goes through. After Cancel the window lives on and
    // the cell is still absent.
    EXPECT_FALSE(Settings::instance()->MainWindow.Geometry.present());
}

// Closing first ends what is in progress, so that the question of saving sees the diagram as it
// will be kept: a drag becomes one undoable change, a running simulation is switched off. Cancel
// keeps the window open with both as the close left them.
TEST_F(MainWindowTest, ClosingEndsADragAsAChangeBeforeTheQuestion)
{
    auto window = newWindow();
    window->show();
    QString const path = AppDiagrams::saveAndGate(file(QStringLiteral("gate.kfd")));
    ASSERT_TRUE(window->fileLogic()->openPath(path));
    pumpUpdatePass();
    GraphicsScene* const scene = window->diagram()->scene();
    scene->blocks().first()->setSelectionState(true);
    // The drag goes from (280, 52) to (306, 78), 26 to the right and 26 down, and is left
    // unfinished. Until it ends the diagram does not count as modified, so without the close
    // ending it first there would be no question to answer.
    window->diagram()->moveCommandHolder()->start(scene, 280, 52);
    window->diagram()->moveCommandHolder()->moveTo(306, 78);
    ASSERT_FALSE(window->diagram()->isModified());

    Answer<QString> const question = answerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(question->value(), QStringLiteral("Диаграмма была изменена.\nВы хотите сохранить изменения?"));
    EXPECT_FALSE(window->diagram()->moveCommandHolder()->isActive());
    EXPECT_TRUE(window->diagram()->isModified());
    // One undo returns to the state of the saved file, which shows that the whole drag became a
    // single change and nothing else was recorded.
    window->diagram()->undoStack()->undo();
    EXPECT_FALSE(window->diagram()->isModified());
}

TEST_F(MainWindowTest, ClosingSwitchesARunningSimulationOffBeforeTheQuestion)
{
    auto window = newWindow();
    window->show();
    drawGate(*window);
    GraphicsScene* const scene = window->diagram()->scene();
    scene->blocks().first()->setSelectionState(true);
    // The pasted copy is a change, which makes the close ask its question. It is made before the
    // simulation exists, since pasting is not available while there is one.
    ClipboardManager::setDiagram(scene->copySelection());
    window->paste();
    SimManager* const simulation = window->diagram()->simManager();
    simulation->createSim();
    simulation->start();
    ASSERT_TRUE(simulation->isRunning());

    // Whether the simulation is still active has to be read while the box is open and before
    // Cancel is clicked. After close() has returned, one could no longer tell if it was switched
    // off before the question or after it.
    Answer<bool> const simulatingAtTheQuestion = answerNextModal([simulation](QWidget* modal) {
        bool const active = simulation->isActive();
        static_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click();
        return active;
    });
    EXPECT_FALSE(window->close());
    // Without this check, a close that asked nothing would leave no value to read on the next
    // line.
    ASSERT_TRUE(simulatingAtTheQuestion->came());
    EXPECT_FALSE(simulatingAtTheQuestion->value());
    EXPECT_FALSE(simulation->isActive());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, AFileThatCannotBeReadLeavesTheOpenDiagramAndItsPath)
{
    QFile bad(file("broken.kfd"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The text begins like a heading but holds no diagram. The file is closed before it is opened
    // through the window, so that the bytes are on disk.
    bad.write("VAZIR FUNCTIONAL DIAGRAM FILE but nothing more");
    bad.close();
    auto window = newWindow();
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(window->fileLogic()->openPath(bad.fileName()));
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Не удалось загрузить файл."))) << text->value().toStdString();
    // A failed load must leave no trace: the open diagram gets no path, the list of recent files
    // stays empty and the file keeps its content.
    EXPECT_FALSE(window->diagram()->hasFilePath());
    EXPECT_TRUE(Settings::instance()->MainWindow.RecentKfdFilePaths.get().isEmpty());
    QFile check(bad.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("VAZIR FUNCTIONAL DIAGRAM FILE but nothing more"));
}

TEST_F(MainWindowTest, ADiagramIsOpenedAndShown)
{
    QString const path = file("gate.kfd");
    {
        // The file is written by a diagram of its own, which is gone before the window is built,
        // so what the window shows can come only from the file.
        Diagram diagram;
        AppDiagrams::addAndGate(diagram);
        diagram.saveAs(path);
    }
    auto window = newWindow();
    EXPECT_TRUE(window->fileLogic()->openPath(path));
    pumpUpdatePass();
    EXPECT_EQ(window->diagram()->filePath(), path);
    EXPECT_EQ(window->view()->diagramScene(), window->diagram()->scene());
    EXPECT_EQ(window->windowTitle().left(path.size()), path);
    EXPECT_EQ(Settings::instance()->MainWindow.RecentKfdFilePaths.get(), QStringList{path});
}

TEST_F(MainWindowTest, AMenuActionThatThrowsIsReportedAndTheDiagramStays)
{
    auto window = newWindow();
    drawGate(*window);
    QMenu menu;
    QAction* entry =
        window->appendMenuAction(&menu, QStringLiteral("x"), [] { throw std::runtime_error("boom"); });
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    entry->trigger();
    EXPECT_EQ(text->value(), QStringLiteral("Произошла неизвестная ошибка."));
    EXPECT_FALSE(window->diagram()->isEmpty());
    QString const copy = file("saved-after-failure.kfd");
    window->diagram()->saveAs(copy);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(MainWindowTest, WithoutAStoredGeometryTheWindowCoversTheScreenLessItsMargins)
{
    auto window = newWindow();
    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    // This QRect constructor takes two corner points, both inside the rectangle. On a screen of
    // 1920 by 1080 at the origin, right() is 1919 and bottom() is 1079, so the corners are (50,
    // 60) and (1869, 1029) and the window measures 1820 by 970.
    EXPECT_EQ(window->geometry(), QRect(QPoint(available.left() + 50, available.top() + 60),
                                        QPoint(available.right() - 50, available.bottom() - 50)));
}

TEST_F(MainWindowTest, AQuestionAnsweredForGoodIsNotAskedAgain)
{
    auto window = newWindow();
    // The cell that remembers the answer is passed in by the caller. Only Yes together with the
    // ticked box fills it; from then on askOnce returns true without opening a box.
    Settings::Cell<bool>& answered = Settings::instance()->EraseDiagram.Confirmed;
    answerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box && box->checkBox());
        EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Больше не спрашивать"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("VazirLab"));
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(window->askOnce(QStringLiteral("?"), answered));
    EXPECT_FALSE(answered.present()) << "a refusal is never remembered, not even with the box ticked";
    answerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(window->askOnce(QStringLiteral("?"), answered));
    EXPECT_TRUE(answered.get());
    expectNoModalDuring([&] { EXPECT_TRUE(window->askOnce(QStringLiteral("?"), answered)); });
}

// Closing the box by its frame presses no button. With Cancel among the buttons the result has to
// be Cancel, even though no default button is given.
TEST_F(MainWindowTest, AQuestionClosedWithoutAnswerIsCancel)
{
    auto window = newWindow();
    answerNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(window->askQuestion(QStringLiteral("?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::NoButton),
              QMessageBox::Cancel);
}

// A minimum duration of 0 removes Qt's usual delay before the dialog appears. With autoClose off,
// reaching the maximum of 100 does not hide it, so the code that made it decides when it goes.
TEST_F(MainWindowTest, ProgressDialogIsShownAtOnceAndStaysUntilClosed)
{
    auto window = newWindow();
    std::unique_ptr<QProgressDialog> progress = MainWindow::createProgressDialog(window.get());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("VazirLab"));
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress->minimumDuration(), 0);
    EXPECT_FALSE(progress->autoClose());
    EXPECT_EQ(progress->maximum(), 100);
}

TEST_F(MainWindowTest, ScreenshotIsWrittenOrItsFailureNamed)
{
    auto window = newWindow();
    QString const picture = file("scene.png");
    // No answer is registered for the first export, since a success shows no box. The second one
    // names a folder that does not exist and has to report the path and the reason.
    window->exportToPng(picture);
    EXPECT_TRUE(QFile::exists(picture));
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    window->exportToPng(file("missing/folder/scene.png"));
    // The path in the box carries extra places to break the line, so the expected text passes the
    // path through the same function and does not use it as it is.
    EXPECT_EQ(text->value(),
              QStringLiteral("Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\n"
                             "Причина: папка не существует.")
                  .arg(PathDisplay::wrappable(file("missing/folder/scene.png"))));
}

// One exception and the text expected for it. raise has to throw; context is the line the caller
// would give, empty if there is none. name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct HandlerCase {
    char const* name;
    std::function<void()> raise;
    QString context;
    QString message;
};

class ExceptionMessages : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(ExceptionMessages, JoinTheContextAndTheReason)
{
    QString message;
    try {
        GetParam().raise();
    } catch (...) {
        // The handler is not given the exception; it looks at the one being handled, so it works
        // only when called inside a catch block. If raise() did not throw, message would stay
        // empty and match none of the expected texts.
        message = MainWindowExceptionHandler::messageForCurrentException(GetParam().context);
    }
    EXPECT_EQ(message, GetParam().message);
}

// Used by two cases: the limits of the diagram and those of the scene are reported in the same
// words.
QString const outOfLimits = QStringLiteral(
    "Обнаружен выход за пределы максимальных размеров рабочей области диагаммы. Действие отменено.");

// The cases trace one rule. A known reason goes on the second line, under the context or, without
// one, under the general error heading. An unknown reason leaves the context alone, or gives the
// unknown-error text if there is no context. A simulator exception with an empty text counts as
// unknown, so no heading stands above a blank line. The last case throws a plain int, so the
// handler also has to cope with what does not derive from std::exception.
INSTANTIATE_TEST_SUITE_P(
    Handler, ExceptionMessages,
    ::testing::Values(
        HandlerCase{"DiagramLimits", [] { throw Diagram::ExceptionGeometriesOutOfLimits(); }, QString(),
                    QStringLiteral("Ошибка.\n") + outOfLimits},
        HandlerCase{"SceneLimitsWithContext", [] { throw GraphicsScene::ExceptionGeometriesOutOfLimits(); },
                    QStringLiteral("Не удалось вставить."),
                    QStringLiteral("Не удалось вставить.\n") + outOfLimits},
        HandlerCase{"NestingTooDeep", [] { throw GraphicsScene::ExceptionNestingTooDeep(); }, QString(),
                    QStringLiteral("Ошибка.\nСоставные блоки нельзя вкладывать друг в друга глубже 256 уровней. "
                                   "Действие отменено.")},
        HandlerCase{"DatabaseQuery", [] { throw Database::ExceptionQueryFailed(); }, QString(),
                    QStringLiteral("Ошибка.\nНе удалось выполнить запрос в базу данных.")},
        HandlerCase{"CompileFailure", [] { throw LowLevelSimulator::Exception("Ошибка компиляции."); },
                    QStringLiteral("Не удалось запустить симулятор."),
                    QStringLiteral("Не удалось запустить симулятор.\nОшибка компиляции.")},
        HandlerCase{"SimulatorFailureWithoutText", [] { throw LowLevelSimulator::Exception(""); }, QString(),
                    QStringLiteral("Произошла неизвестная ошибка.")},
        HandlerCase{"BadAlloc", [] { throw std::bad_alloc(); }, QString(),
                    QStringLiteral("Ошибка.\nНедостаточно оперативной памяти.")},
        HandlerCase{"UnknownWithoutContext", [] { throw std::runtime_error("x"); }, QString(),
                    QStringLiteral("Произошла неизвестная ошибка.")},
        HandlerCase{"UnknownWithContext", [] { throw Kfd::ExceptionFileFormat(); },
                    QStringLiteral("Не удалось сохранить файл."),
                    QStringLiteral("Не удалось сохранить файл.")},
        HandlerCase{"NonStd", [] { throw 7; }, QString(), QStringLiteral("Произошла неизвестная ошибка.")}),
    [](::testing::TestParamInfo<HandlerCase> const& info) { return std::string(info.param.name); });

// The reason of a failed compile is the environment's text, shown in the language in use like the
// line above it.
TEST(ExceptionMessagesInEnglish, GiveTheCompileFailureInEnglish)
{
    Translator translator(nullptr);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    Settings settings;
    // The test uses its own Settings object and not the shared one, so the choice of English does
    // not reach the other tests.
    settings.Application.Locale.set(QStringLiteral("en"));
    translator.setSettings(&settings);
    // An installed translator acts on the whole application, so it is in place only around the
    // call that makes the message and is removed before the comparison. Otherwise later tests,
    // which expect Russian texts, would see English ones.
    QCoreApplication::installTranslator(&translator);
    QString message;
    try {
        throw LowLevelSimulator::Exception("Ошибка компиляции.");
    } catch (...) {
        message = MainWindowExceptionHandler::messageForCurrentException(QString());
    }
    QCoreApplication::removeTranslator(&translator);
    // Both lines have to be translated: the heading, which is the handler's own, and the reason,
    // which was thrown as Russian text.
    EXPECT_EQ(message, QStringLiteral("Error.\nCompile error."));
}

} // namespace
