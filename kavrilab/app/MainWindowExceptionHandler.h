#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class MainWindow;

// The edge where the main window's commands report their failures: it recognises the exception
// being handled by its type and shows one critical box that joins the command's context text and
// the reason. It only reports: the diagram, its file and its undo history stay as the failed
// command left them, so the user can go on working and save.
class MainWindowExceptionHandler : public QObject {
    Q_OBJECT

public:
    explicit MainWindowExceptionHandler(MainWindow* window);

    // Called only inside a catch clause: shows the message and leaves the exception handled.
    void handleCurrentException(QString const& context);

    // The text the box shows for the exception being handled: the context, the reason its type
    // tells and, for a failure of a file, the file and the system's reason.
    static QString messageForCurrentException(QString const& context);

    // For the exception being handled, the lines that name the file it failed on and the reason;
    // none for a failure of no file.
    static QStringList fileLinesForCurrentException();

private:
    MainWindow* const _window;
};
