#pragma once

#include "settings/Settings.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>

class MainWindow;
class QAction;
class QToolBar;
class QTreeWidgetItem;
class QWidget;

// The main window's eleven tool bars: which actions and widgets each carries, in which order, and
// which of them are shown. Visibility is chosen per action for two modes, the editor (simulator
// off) and the simulator (simulator on); the user's choices live in two settings as JSON objects
// keyed by stable identifiers, and actions without a stored choice take the mode's default. The
// tool-bar editor shows the tool bars of the current mode as a tree of check boxes.
class MainWindowToolBars {
public:
    struct ToolBarActions {
        QToolBar* toolBar;
        QList<QAction*> actions;
    };
    struct ToolBarEntry {
        QAction* action;
        char const* id;
        bool editorDefault;
        bool simulatorDefault;
    };
    struct ModeEntry {
        QAction* action;
        char const* id;
        bool visible;
    };
    struct ModeVisibility {
        Settings::Cell<QJsonValue>* cell;
        QList<ModeEntry> entries;
        bool simulator;
    };

    explicit MainWindowToolBars(MainWindow* window);
    ~MainWindowToolBars();
    MainWindowToolBars(MainWindowToolBars const&) = delete;
    MainWindowToolBars& operator=(MainWindowToolBars const&) = delete;

    // Once, after the window's form and its four tool-bar widgets exist.
    void build();
    void retranslate();
    void applyVisibility();
    void setMovable(bool movable);
    void editVisibility();
    ModeVisibility modeVisibility() const;

    QList<QToolBar*> toolBarList() const;
    QList<ToolBarActions> const& records() const { return toolBars; }
    QList<ToolBarEntry> const& entryList() const { return entries; }

    static QAction* addWidgetToToolBar(QToolBar* toolBar, QWidget* widget);
    static QJsonObject readVisibilityObject(Settings::Cell<QJsonValue> const& cell);
    static QSet<QAction*> hiddenActions(ModeVisibility const& mode);
    static void storeVisibility(ModeVisibility const& mode, QSet<QAction*> const& hidden);
    static void makeUserCheckable(QTreeWidgetItem* item);
    static void updateCheckState(QTreeWidgetItem* group);
    static void itemCheckChanged(QTreeWidgetItem* item, int column);

private:
    void buildTables();

    MainWindow* const window;
    QToolBar* fileToolBar;
    QToolBar* toolBarEdit;
    QToolBar* toolBarUndo;
    QToolBar* toolBarFind;
    QToolBar* viewToolBar;
    QToolBar* dimensionsToolBar;
    QToolBar* serviceToolBar;
    QToolBar* simulatorToolBar;
    QToolBar* deviceToolBar;
    QToolBar* toolBarLanguage;
    QToolBar* toolBarHelp;
    QAction* zoomAction = nullptr;
    QAction* cyclePeriodAction = nullptr;
    QAction* runningTimeAction = nullptr;
    QAction* languageAction = nullptr;
    QList<ToolBarActions> toolBars;
    QHash<QAction*, QAction*> insertBefore;
    QHash<QAction*, QAction*> visibilityFollows;
    QHash<QAction*, char const*> widgetNames;
    QList<ToolBarEntry> entries;
};
