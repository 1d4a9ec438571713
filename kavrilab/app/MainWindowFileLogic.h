#pragma once

#include "editor/Diagram.h"

#include <QObject>
#include <QPoint>
#include <QString>

class MainWindow;

// The file commands of the main window: a new diagram, opening, saving and saving under a new name,
// and the question whether the open diagram may be replaced or closed. Reading and writing are the
// diagram's; a failed load leaves the open diagram as it was, with its own path, so a file that
// could not be read is never the target of a later save.
class MainWindowFileLogic : public QObject {
    Q_OBJECT

public:
    explicit MainWindowFileLogic(MainWindow* window);

    void newFile(bool useStartupChoice);
    void open();
    bool openPath(QString const& path);
    bool load(QString const& path);
    bool save();
    bool saveAs();
    bool askToSaveChanges();
    QString askOpenPath();
    QString askSavePath();
    bool checkBeforeSave();
    bool confirmDiscardChangedOnDisk();
    bool confirmSaveChangedOnDisk();
    bool confirmOverwriteOtherVersion();
    void showLoadWarnings(Diagram::LoadFlags const& flags);
    void addToRecentFiles();
    // Inserts a composite-block file at the window point; outside the view at its top left corner.
    void insertKfbFile(QString const& path, QPoint const& windowPos);

    static QString fileFilter();

private:
    // Called inside a catch clause: the message for the load failure being handled.
    void reportLoadFailure();

    MainWindow* const _window;
};
