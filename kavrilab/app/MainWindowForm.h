#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QWidget;

// The main window's form: every command of the environment as an action, the menu bar with its
// menus, a placeholder central widget and the status bar, with their texts, tool tips and
// shortcuts. It holds no behaviour; the window connects and enables the actions. Every object is
// owned by its Qt parent and carries its field name as object name.
struct MainWindowForm {
    QAction* actionOpen;
    QAction* actionSave;
    QAction* actionNew;
    QAction* actionSaveAs;
    QAction* actionExit;
    QAction* actionConnect;
    QAction* actionDisconnect;
    QAction* actionWriteFirmware;
    QAction* actionEraseFirmware;
    QAction* actionWriteDiagram;
    QAction* actionEraseDiagram;
    QAction* actionSettings;
    QAction* actionSaveScreenshot;
    QAction* actionSimulator;
    QAction* actionSimStepInto;
    QAction* actionSimLoop;
    QAction* actionSimReset;
    QAction* actionSimStart;
    QAction* actionSimPause;
    QAction* actionSimEnsureVisible;
    QAction* actionDeviceInfo;
    QAction* actionRunDevice;
    QAction* actionSimRealtime;
    QAction* actionSfx;
    QAction* actionUndo;
    QAction* actionSelectAll;
    QAction* actionCut;
    QAction* actionCopy;
    QAction* actionPaste;
    QAction* actionDelete;
    QAction* actionLockToolbars;
    QAction* actionIconView;
    QAction* actionListView;
    QAction* actionRenumber;
    QAction* actionCheckForUpdates;
    QAction* actionAbout;
    QAction* actionFindBlock;
    QAction* actionSimDec;
    QAction* actionSimHex;
    QAction* actionSimBin;
    QAction* actionRedo;
    QAction* actionCanMonitor;
    QAction* actionSimChr;
    QAction* actionFind;
    QAction* actionFindNext;
    QAction* actionFindPrevious;
    QAction* actionViewAll;
    QAction* actionAdjustFrame;
    QAction* actionSimStepOver;
    QAction* actionElementBoxSmall;
    QAction* actionCheckDiagram;
    QAction* actionElementBoxMedium;
    QAction* actionElementBoxLarge;
    QAction* actionElementBoxHuge;
    QAction* actionProperties;
    QAction* actionSceneSize;
    QAction* actionEditToolBars;
    QAction* actionDefaultSettings;
    QAction* actionZoomInitial;
    QWidget* centralWidget;
    QMenuBar* menubar;
    QMenu* fileMenu;
    QMenu* deviceMenu;
    QMenu* menu_3;
    QMenu* menu_4;
    QMenu* settingsMenu;
    QMenu* menuLanguage;
    QMenu* simulatorMenu;
    QMenu* menu_7;
    QMenu* helpMenu;
    QMenu* menu;
    QMenu* menu_2;
    QMenu* menu_5;
    QStatusBar* statusbar;

    void setupUi(QMainWindow* window);
    // Sets every text, tool tip, shortcut and menu title again from its source text.
    void retranslateUi(QMainWindow* window);
};
