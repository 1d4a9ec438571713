#pragma once

#include "MainWindow.h"

#include "CanMon.h"
#include "cells/CellDependentData.h"
#include "cells/ValueCell.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QSplitter;
class QToolBar;
class SettingsFile;
class StatusBarLabel;

struct MainWindow::Impl : CellDependentData {
    class Settings;
    class Table;
    class TextEdit;

    explicit Impl(MainWindow* window);
    ~Impl();

    void registerActions();
    void setFont(QFont const& font);
    void zoom(int delta);
    void copyTable();
    void toggleSelected();
    void uncheckSelected();
    void showOptions(QWidget* parent);
    // True when the whole log was written to the chosen file.
    bool saveLog(QWidget* parent);
    // True when the caller may go on: the log is empty, saved, or not wanted.
    bool confirmLogSaved(QWidget* parent);
    void runCommandLine();
    void startCapture();
    // The settings, the window's layout and the zoomed font size, as the window closes.
    void saveState();
    // Writes `file`; where that fails, a box over `parent` tells `lost` (what the failure loses), the
    // file and the reason. True when written.
    static bool writeSettings(SettingsFile const& file, QWidget* parent, QString const& lost);

    MainWindow* window;
    std::unique_ptr<Settings> settings;
    Cells::ValueCell<bool> commandLineShown{false};
    Cells::ValueCell<bool> registerView{false};
    double fontPointSizeMin = 0;
    bool fontChanged = false;
    Table* table = nullptr;
    TextEdit* textEdit = nullptr;
    QComboBox* commandLine = nullptr;
    QPushButton* runButton = nullptr;
    QPushButton* abortButton = nullptr;
    QSplitter* splitter = nullptr;
    QToolBar* toolBar = nullptr;
    QAction* copyAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* resetHighlightsAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* startAction = nullptr;
    QAction* pauseAction = nullptr;
    QAction* resumeAction = nullptr;
    QAction* stopAction = nullptr;
    StatusBarLabel* connectionField = nullptr;
    StatusBarLabel* modeField = nullptr;
    StatusBarLabel* busField = nullptr;
    StatusBarLabel* usbField = nullptr;
    StatusBarLabel* filterField = nullptr;
    StatusBarLabel* receivedField = nullptr;
    StatusBarLabel* sentField = nullptr;
    StatusBarLabel* rateField = nullptr;
    // Asks for the file the log is saved to (the platform's save dialog); an empty name cancels.
    std::function<QString(QWidget* parent, QString const& startPath)> chooseSaveFile;
    // Last, so that it goes first: its rows leave the table while the table still exists.
    std::unique_ptr<CanMon> canMon;

private:
    void buildTable();
    void buildCentralWidget();
    void buildMenus();
    void buildStatusBar();
    void restoreLayout();
    void initialiseFont();
    QAction* addTableAction(QString const& text, std::function<void()> const& effect);
    StatusBarLabel* addStatusField(char const* icon, QString const& tooltip);
};
