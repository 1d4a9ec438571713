/*
 * Builds the menus and commands of a main window in code and fills in their wording. setupUi
 * creates the actions first, then the central widget, menu bar, menus and status bar, then places
 * the actions in the menus, and only after that calls retranslateUi, which writes through the
 * pointers stored before. The small helpers at the top give actions and menus a common
 * construction and send each text and shortcut through one translation context. Because wording is
 * kept apart from construction, retranslateUi can run again on the same objects, while setupUi is
 * meant to run once for a window.
 */
#include "MainWindowForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>

namespace {

// Creates one action owned by the window and returns it without text; retranslateUi supplies the
// wording later. The name matters beyond debugging, since connectSlotsByName at the end of setupUi
// matches slots against it. A null icon path is allowed and means a command without an image. The
// last parameter selects the checked or unchecked state the image is registered for, not whether
// the action starts checked.
QAction* newFormAction(QMainWindow* window, char const* name, char const* icon, bool enabled, bool checkable,
                       QIcon::State iconState = QIcon::Off)
{
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    // With a null path the action keeps its null icon. The paths passed in start with ":/", so
    // they are looked up in the compiled Qt resources; a path that is not there raises no error,
    // the image just does not show.
    if (icon) {
        QIcon image;
        // The empty QSize sets no size of its own, leaving it to the image file. Only one mode and
        // state is registered, and QIcon derives the others from it, such as the greyed image of a
        // disabled action.
        image.addFile(QString::fromLatin1(icon), QSize(), QIcon::Normal, iconState);
        action->setIcon(image);
    }
    // This is only the starting state. Whoever enables the action later changes it in each menu or
    // other widget that shows it, because they share the one QAction.
    action->setEnabled(enabled);
    action->setCheckable(checkable);
    return action;
}

// Creates a menu that belongs to its parent but is not shown by it yet. Parenting only settles
// lifetime; the menu appears once its menuAction() is added to the menu bar or to another menu,
// which setupUi does in a separate step.
QMenu* newFormMenu(QWidget* parent, char const* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Looks the source text up in the "MainWindow" context at the moment of the call and returns the
// source itself when no installed translator knows it. The context here must stay equal to the one
// in the QT_TRANSLATE_NOOP markers in retranslateUi; if they differ, the strings are extracted
// under one context and searched under another, and the texts stay untranslated.
QString formText(char const* source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// Passes the shortcut through the same lookup as the texts, so a translation can assign other keys
// for its language. The result is parsed as a key sequence: "Shift+F3" becomes F3 with the Shift
// modifier. A translator must therefore supply a valid key name, not a free description.
QKeySequence formShortcut(char const* source)
{
    return QKeySequence(QCoreApplication::translate("MainWindow", source), QKeySequence::NativeText);
}

} // namespace

// The pointers in the struct have no initial values, so none of them may be read before this has
// run. A second call would create a second set of children and overwrite the pointers, while the
// first set would stay alive under the window with the same object names.
void MainWindowForm::setupUi(QMainWindow* window)
{
    // A name the caller has already given the window is kept; the default applies only to an
    // unnamed one.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->setEnabled(true);
    window->resize(583, 409);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // setSizePolicy replaces the whole policy, so the height-for-width flag is carried over from
    // the old one first; otherwise it would fall back to false. The Fixed policy is advice to a
    // layout that holds the widget and does not by itself lock the size of a top-level window.
    policy.setHeightForWidth(window->sizePolicy().hasHeightForWidth());
    window->setSizePolicy(policy);
    actionOpen = newFormAction(window, "actionOpen", ":/images/actions/file/open.ico", true, false);
    actionSave = newFormAction(window, "actionSave", ":/images/actions/file/save.ico", true, false);
    actionNew = newFormAction(window, "actionNew", ":/images/actions/file/new.ico", true, false);
    actionSaveAs = newFormAction(window, "actionSaveAs", ":/images/actions/file/save-as.ico", true, false);
    // The image is registered for the On state, unlike the other actions. The action is not
    // checkable and so is drawn in the Off state, for which QIcon falls back to the On image as
    // the only one it has.
    actionExit =
        newFormAction(window, "actionExit", ":/images/actions/file/exit.ico", true, false, QIcon::On);
    // Connecting is available from the start, while disconnecting and the firmware and diagram
    // commands below begin disabled, as do the device information and run commands further down.
    // Some code has to enable them before the user can trigger them.
    actionConnect =
        newFormAction(window, "actionConnect", ":/images/actions/device/connect.ico", true, false);
    actionDisconnect =
        newFormAction(window, "actionDisconnect", ":/images/actions/device/disconnect.ico", false, false);
    actionWriteFirmware =
        newFormAction(window, "actionWriteFirmware", ":/images/actions/device/sys-write.ico", false, false);
    actionEraseFirmware =
        newFormAction(window, "actionEraseFirmware", ":/images/actions/device/sys-clean.ico", false, false);
    actionWriteDiagram =
        newFormAction(window, "actionWriteDiagram", ":/images/actions/device/write.ico", false, false);
    actionEraseDiagram =
        newFormAction(window, "actionEraseDiagram", ":/images/actions/device/clean.ico", false, false);
    actionSettings =
        newFormAction(window, "actionSettings", ":/images/actions/tools/settings.ico", true, false);
    actionSaveScreenshot =
        newFormAction(window, "actionSaveScreenshot", ":/images/actions/file/screenshot.ico", true, false);
    // A checkable action, so triggering it flips its checked state. It starts enabled and
    // unchecked, while the run, pause, step, loop and reset commands of the simulator start
    // disabled.
    actionSimulator = newFormAction(window, "actionSimulator", ":/images/actions/sim/sim.ico", true, true);
    actionSimStepInto =
        newFormAction(window, "actionSimStepInto", ":/images/actions/sim/step-into.ico", false, false);
    actionSimLoop = newFormAction(window, "actionSimLoop", ":/images/actions/sim/loop.ico", false, false);
    actionSimReset = newFormAction(window, "actionSimReset", ":/images/actions/sim/reset.ico", false, false);
    actionSimStart = newFormAction(window, "actionSimStart", ":/images/actions/sim/play.ico", false, false);
    actionSimPause = newFormAction(window, "actionSimPause", ":/images/actions/sim/pause.ico", false, false);
    // Disabled and checkable at once: the option can hold a checked state, but the user cannot
    // change it until the action is enabled. actionSimRealtime below starts the same way.
    actionSimEnsureVisible =
        newFormAction(window, "actionSimEnsureVisible", ":/images/actions/sim/show-current.ico", false, true);
    actionDeviceInfo =
        newFormAction(window, "actionDeviceInfo", ":/images/actions/device/information.ico", false, false);
    actionRunDevice =
        newFormAction(window, "actionRunDevice", ":/images/actions/device/run.ico", false, false);
    actionSimRealtime =
        newFormAction(window, "actionSimRealtime", ":/images/actions/sim/realtime.ico", false, true);
    actionSfx = newFormAction(window, "actionSfx", ":/images/actions/tools/create-sfx.ico", true, false);
    actionUndo = newFormAction(window, "actionUndo", ":/images/actions/edit/undo.ico", true, false);
    // The null path gives this entry no image; the same form is used for the other entries that
    // show text only.
    actionSelectAll = newFormAction(window, "actionSelectAll", nullptr, true, false);
    actionCut = newFormAction(window, "actionCut", ":/images/actions/edit/cut.ico", true, false);
    actionCopy = newFormAction(window, "actionCopy", ":/images/actions/edit/copy.ico", true, false);
    actionPaste = newFormAction(window, "actionPaste", ":/images/actions/edit/paste.ico", true, false);
    actionDelete = newFormAction(window, "actionDelete", ":/images/actions/edit/delete.ico", true, false);
    actionLockToolbars = newFormAction(window, "actionLockToolbars", nullptr, true, true);
    // These two are checkable but start unchecked, and no QActionGroup is made here. Checking one
    // does not by itself uncheck the other; the same holds for the four number formats and the
    // four element box sizes below.
    actionIconView = newFormAction(window, "actionIconView", nullptr, true, true);
    actionListView = newFormAction(window, "actionListView", nullptr, true, true);
    actionRenumber = newFormAction(window, "actionRenumber", ":/images/actions/tools/renum.ico", true, false);
    actionCheckForUpdates =
        newFormAction(window, "actionCheckForUpdates", ":/images/actions/help/update.ico", true, false);
    actionAbout = newFormAction(window, "actionAbout", nullptr, true, false);
    actionFindBlock =
        newFormAction(window, "actionFindBlock", ":/images/actions/edit/find-block.ico", true, false);
    // The number format choices are enabled from the start, in contrast to the simulator's run and
    // step commands, so a format can be picked while those are still disabled.
    actionSimDec = newFormAction(window, "actionSimDec", ":/images/actions/sim/dec.ico", true, true);
    actionSimHex = newFormAction(window, "actionSimHex", ":/images/actions/sim/hex.ico", true, true);
    actionSimBin = newFormAction(window, "actionSimBin", ":/images/actions/sim/bin.ico", true, true);
    actionRedo = newFormAction(window, "actionRedo", ":/images/actions/edit/redo.ico", true, false);
    actionCanMonitor =
        newFormAction(window, "actionCanMonitor", ":/images/actions/tools/canmon.ico", true, false);
    actionSimChr = newFormAction(window, "actionSimChr", ":/images/actions/sim/chr.ico", true, true);
    actionFind = newFormAction(window, "actionFind", ":/images/actions/edit/find.ico", true, false);
    actionFindNext =
        newFormAction(window, "actionFindNext", ":/images/actions/edit/find-next.ico", true, false);
    actionFindPrevious =
        newFormAction(window, "actionFindPrevious", ":/images/actions/edit/find-previous.ico", true, false);
    actionViewAll = newFormAction(window, "actionViewAll", ":/images/actions/view/view-all.ico", true, false);
    actionAdjustFrame =
        newFormAction(window, "actionAdjustFrame", ":/images/actions/tools/adjust-frame.ico", true, false);
    actionSimStepOver =
        newFormAction(window, "actionSimStepOver", ":/images/actions/sim/step-over.ico", false, false);
    actionElementBoxSmall = newFormAction(window, "actionElementBoxSmall", nullptr, true, true);
    actionCheckDiagram =
        newFormAction(window, "actionCheckDiagram", ":/images/actions/tools/check-diagram.ico", true, false);
    actionElementBoxMedium = newFormAction(window, "actionElementBoxMedium", nullptr, true, true);
    actionElementBoxLarge = newFormAction(window, "actionElementBoxLarge", nullptr, true, true);
    actionElementBoxHuge = newFormAction(window, "actionElementBoxHuge", nullptr, true, true);
    actionProperties =
        newFormAction(window, "actionProperties", ":/images/actions/file/properties.ico", true, false);
    actionSceneSize =
        newFormAction(window, "actionSceneSize", ":/images/actions/tools/frame-size.ico", true, false);
    actionEditToolBars = newFormAction(window, "actionEditToolBars", nullptr, true, false);
    actionDefaultSettings = newFormAction(window, "actionDefaultSettings", nullptr, true, false);
    actionZoomInitial =
        newFormAction(window, "actionZoomInitial", ":/images/actions/view/zoom-init.ico", true, false);
    actionCheckForUpdates->setVisible(true);
    // An empty widget that fills the centre of the window. QMainWindow takes ownership of its
    // central widget and disposes of it when another one is set, so after such a replacement this
    // pointer must no longer be used.
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    window->setCentralWidget(centralWidget);
    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    // The width repeats the 583 of the window's initial size. Once the bar is installed with
    // setMenuBar, the main window's own layout positions it, so this geometry is only a starting
    // value.
    menubar->setGeometry(QRect(0, 0, 583, 21));
    // The parents follow the nesting on screen: menu_3 and menu_4 belong to the device menu,
    // menu_7 to the simulator menu and menu_5 to menu_2. Deleting an outer menu therefore deletes
    // its submenus too.
    fileMenu = newFormMenu(menubar, "fileMenu");
    deviceMenu = newFormMenu(menubar, "deviceMenu");
    menu_3 = newFormMenu(deviceMenu, "menu_3");
    menu_4 = newFormMenu(deviceMenu, "menu_4");
    settingsMenu = newFormMenu(menubar, "settingsMenu");
    menuLanguage = newFormMenu(settingsMenu, "menuLanguage");
    simulatorMenu = newFormMenu(menubar, "simulatorMenu");
    menu_7 = newFormMenu(simulatorMenu, "menu_7");
    helpMenu = newFormMenu(menubar, "helpMenu");
    menu = newFormMenu(menubar, "menu");
    menu_2 = newFormMenu(menubar, "menu_2");
    menu_5 = newFormMenu(menu_2, "menu_5");
    // The icon is set separately because newFormMenu takes none. It shows beside the submenu's
    // entry in the settings menu. setupUi puts no entries into the menu itself.
    menuLanguage->setIcon(QIcon(QStringLiteral(":/images/actions/tools/language.ico")));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    // The order of these calls is the order on screen and differs from the order of creation: menu
    // and menu_2, created last, stand second and third, right after the file menu. To move a menu,
    // move its line here.
    menubar->addAction(fileMenu->menuAction());
    menubar->addAction(menu->menuAction());
    menubar->addAction(menu_2->menuAction());
    menubar->addAction(deviceMenu->menuAction());
    menubar->addAction(simulatorMenu->menuAction());
    menubar->addAction(settingsMenu->menuAction());
    menubar->addAction(helpMenu->menuAction());
    // Adding an action to a menu does not transfer ownership, so the window still owns it and it
    // can be shown elsewhere as well. It also makes the shortcut work: a QAction's shortcut is
    // active only once the action has been added to a widget. An action left out of the menus
    // would need another widget for its shortcut to respond.
    fileMenu->addAction(actionNew);
    fileMenu->addAction(actionOpen);
    fileMenu->addSeparator();
    fileMenu->addAction(actionSave);
    fileMenu->addAction(actionSaveAs);
    fileMenu->addSeparator();
    fileMenu->addAction(actionSaveScreenshot);
    fileMenu->addSeparator();
    fileMenu->addAction(actionProperties);
    fileMenu->addSeparator();
    fileMenu->addAction(actionExit);
    menu->addAction(actionUndo);
    menu->addAction(actionRedo);
    menu->addSeparator();
    menu->addAction(actionCut);
    menu->addAction(actionCopy);
    menu->addAction(actionPaste);
    menu->addAction(actionDelete);
    menu->addSeparator();
    menu->addAction(actionFind);
    menu->addAction(actionFindNext);
    menu->addAction(actionFindPrevious);
    menu->addAction(actionFindBlock);
    menu->addSeparator();
    menu->addAction(actionSelectAll);
    menu_2->addAction(actionViewAll);
    menu_2->addAction(actionZoomInitial);
    menu_2->addAction(actionLockToolbars);
    menu_2->addAction(actionEditToolBars);
    // A submenu is placed like an ordinary entry through its menuAction(), so its position among
    // the entries is decided by this line and not by where the menu was created.
    menu_2->addAction(menu_5->menuAction());
    menu_5->addAction(actionListView);
    menu_5->addAction(actionIconView);
    menu_5->addSeparator();
    menu_5->addAction(actionElementBoxSmall);
    menu_5->addAction(actionElementBoxMedium);
    menu_5->addAction(actionElementBoxLarge);
    menu_5->addAction(actionElementBoxHuge);
    // Connect opens the menu and disconnect closes it, with the commands that start disabled in
    // between. The writing and erasing commands sit one level deeper, in menu_3 for firmware and
    // menu_4 for the diagram.
    deviceMenu->addAction(actionConnect);
    deviceMenu->addSeparator();
    deviceMenu->addAction(menu_3->menuAction());
    deviceMenu->addAction(menu_4->menuAction());
    deviceMenu->addSeparator();
    deviceMenu->addAction(actionDeviceInfo);
    deviceMenu->addAction(actionRunDevice);
    deviceMenu->addSeparator();
    deviceMenu->addAction(actionDisconnect);
    menu_3->addAction(actionWriteFirmware);
    menu_3->addAction(actionEraseFirmware);
    menu_4->addAction(actionWriteDiagram);
    menu_4->addAction(actionEraseDiagram);
    simulatorMenu->addAction(actionSimulator);
    simulatorMenu->addSeparator();
    simulatorMenu->addAction(actionSimEnsureVisible);
    simulatorMenu->addAction(actionSimStart);
    simulatorMenu->addAction(actionSimPause);
    simulatorMenu->addAction(actionSimStepInto);
    simulatorMenu->addAction(actionSimStepOver);
    simulatorMenu->addAction(actionSimLoop);
    simulatorMenu->addSeparator();
    simulatorMenu->addAction(actionSimReset);
    simulatorMenu->addSeparator();
    simulatorMenu->addAction(actionSimRealtime);
    simulatorMenu->addSeparator();
    // The four formats go into their own submenu, which keeps these checkable entries apart from
    // the simulator's run controls.
    simulatorMenu->addAction(menu_7->menuAction());
    menu_7->addAction(actionSimDec);
    menu_7->addAction(actionSimHex);
    menu_7->addAction(actionSimBin);
    menu_7->addAction(actionSimChr);
    settingsMenu->addAction(actionRenumber);
    settingsMenu->addAction(actionSceneSize);
    settingsMenu->addAction(actionAdjustFrame);
    settingsMenu->addAction(actionSfx);
    settingsMenu->addAction(actionCanMonitor);
    settingsMenu->addAction(actionCheckDiagram);
    settingsMenu->addSeparator();
    settingsMenu->addAction(actionDefaultSettings);
    settingsMenu->addAction(menuLanguage->menuAction());
    settingsMenu->addAction(actionSettings);
    helpMenu->addAction(actionCheckForUpdates);
    helpMenu->addAction(actionAbout);

    // This must follow the creation of all actions and menus, since it calls each of them through
    // its pointer. Until here the actions have no text and the menus no title.
    retranslateUi(window);
    // Searches the window's children by object name and connects slots of the window named
    // on_<object>_<signal>, for example on_actionOpen_triggered. It has to come after the objects
    // have been created and named. Renaming an action's object name silently breaks such a
    // connection, because the match is made at run time and not by the compiler.
    QMetaObject::connectSlotsByName(window);
}

// Can be called again after a translator has been installed or removed; each lookup uses the
// translators present at that moment. It changes wording and shortcuts only, so enabled and
// checked states survive. Texts or shortcuts that other code has set on these objects are
// overwritten. The window argument is not used.
void MainWindowForm::retranslateUi(QMainWindow*)
{
    // QT_TRANSLATE_NOOP yields the plain literal and marks it for Qt's string extraction tool,
    // which could not see it behind the helper's parameter. The "&" marks the next letter as the
    // keyboard mnemonic and is not displayed; a translation has to place its own.
    actionOpen->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Открыть...")));
    actionOpen->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+O")));
    actionSave->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Сохранить")));
    actionSave->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+S")));
    // The mnemonic is on "а" because "С" already serves the save entry in the same menu. Keep the
    // letters within one menu distinct, or a key press only moves between the entries that share
    // it.
    actionNew->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Созд&ать")));
    actionNew->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+N")));
    actionSaveAs->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Сохранить &как...")));
    actionExit->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "В&ыход")));
    actionConnect->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Подключить")));
    actionDisconnect->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Отключить")));
    actionWriteFirmware->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Записать")));
    // The entry text here equals that of actionWriteDiagram, and the submenu title tells them
    // apart in the menu. A tool tip has no such context, and without an explicit one Qt would
    // derive it from the text, so both would read alike. The two erase commands are handled the
    // same way.
    actionWriteFirmware->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Записать системное ПО")));
    actionEraseFirmware->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Стереть")));
    actionEraseFirmware->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Стереть системное ПО")));
    actionWriteDiagram->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Записать")));
    actionWriteDiagram->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Записать диаграмму")));
    actionEraseDiagram->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Стереть")));
    actionEraseDiagram->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Стереть диаграмму")));
    actionSettings->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Настройки...")));
    actionSaveScreenshot->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Сохранить скрин&шот")));
    actionSimulator->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Включить")));
    actionSimStepInto->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Шаг в")));
    actionSimStepInto->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Шаг в")));
    actionSimLoop->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Цикл")));
    actionSimReset->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Сброс")));
    actionSimStart->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Запуск")));
    actionSimPause->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Пауза")));
    actionSimEnsureVisible->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Показывать блок")));
    actionDeviceInfo->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Информация")));
    actionRunDevice->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Запустить")));
    actionSimRealtime->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "В &реальном времени")));
    actionSfx->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Создать SFX")));
    actionUndo->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Отменить")));
    actionUndo->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+Z")));
    actionSelectAll->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Выделить в&се")));
    actionSelectAll->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+A")));
    // Cut, copy and paste receive a text but no shortcut here, unlike undo, select all and delete
    // around them.
    actionCut->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Вырезать")));
    actionCopy->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Копировать")));
    actionPaste->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Вст&авить")));
    actionDelete->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Удалить")));
    actionDelete->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Del")));
    actionLockToolbars->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Закрепить панели инструментов")));
    actionLockToolbars->setToolTip(
        formText(QT_TRANSLATE_NOOP("MainWindow", "Закрепить панели инструментов")));
    actionIconView->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Значки")));
    actionListView->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Список")));
    actionRenumber->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Перенумеровать блоки")));
    actionCheckForUpdates->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Проверить &обновления")));
    actionAbout->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&О программе")));
    actionFindBlock->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Найти блок...")));
    // The entry shows the short form and the tool tip spells the format out, as for the other
    // three formats.
    actionSimDec->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Dec")));
    actionSimDec->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Десятичный")));
    actionSimHex->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Hex")));
    actionSimHex->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Шестнадцатеричный")));
    actionSimBin->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Bin")));
    actionSimBin->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Двоичный")));
    actionRedo->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "В&ернуть")));
    actionRedo->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+Y")));
    actionCanMonitor->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "CAN/LIN &монитор")));
    // The tool tip repeats the text without the "&" marker. It is a separate source string, so it
    // needs its own translation.
    actionCanMonitor->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "CAN/LIN монитор")));
    actionCanMonitor->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "F9")));
    actionSimChr->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Chr")));
    actionSimChr->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Символьный")));
    actionFind->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Найти...")));
    actionFind->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Ctrl+F")));
    actionFindNext->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Найти следующее")));
    actionFindNext->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "F3")));
    actionFindPrevious->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Найти предыдущее")));
    actionFindPrevious->setShortcut(formShortcut(QT_TRANSLATE_NOOP("MainWindow", "Shift+F3")));
    actionViewAll->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Масштаб по содержимому")));
    actionAdjustFrame->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Рамка по содержимому")));
    actionSimStepOver->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "&Шаг через")));
    actionSimStepOver->setToolTip(formText(QT_TRANSLATE_NOOP("MainWindow", "Шаг через")));
    actionElementBoxSmall->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Мелкие")));
    actionCheckDiagram->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Проверить диаграмму")));
    actionElementBoxMedium->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Обычные")));
    actionElementBoxLarge->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Крупные")));
    actionElementBoxHuge->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Огромные")));
    actionProperties->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Свойства")));
    actionSceneSize->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Размер рабочей области...")));
    actionEditToolBars->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Настроить панели инструментов")));
    actionEditToolBars->setToolTip(
        formText(QT_TRANSLATE_NOOP("MainWindow", "Настроить панели инструментов")));
    actionDefaultSettings->setText(
        formText(QT_TRANSLATE_NOOP("MainWindow", "Восстановить настройки по умолчанию")));
    actionZoomInitial->setText(formText(QT_TRANSLATE_NOOP("MainWindow", "Масштаб по умолчанию")));
    // setTitle changes the text of the menu's menuAction(), which is already in the menu bar, so
    // the visible entry updates without being added again. The bar's mnemonics are all different:
    // Ф, П, В, У, И, Е and С. Three titles begin with "С", which is why two of them mark their
    // second letter instead.
    fileMenu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Файл")));
    deviceMenu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Устройство")));
    menu_3->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Системное ПО")));
    menu_4->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Диаграмма")));
    settingsMenu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "С&ервис")));
    menuLanguage->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "Язык")));
    simulatorMenu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "С&имулятор")));
    menu_7->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "Формат значений")));
    helpMenu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Справка")));
    menu->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Правка")));
    menu_2->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "&Вид")));
    menu_5->setTitle(formText(QT_TRANSLATE_NOOP("MainWindow", "Панель блоков")));
}
