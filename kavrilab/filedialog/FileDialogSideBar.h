#pragma once

#include <QObject>
#include <QTimer>

class QFileDialog;
class QListView;
class QSplitter;

// Keeps the entries of the side bar of Qt's own file dialog whole ("Компьютер", the home folder's
// name). Qt sizes the side bar by its first entry alone, and a later dialog takes the width an
// earlier one left it, also one in another language; so once the dialog is shown, and whenever the
// entries change, the side bar is widened to its widest entry, taking the room from the file list.
// A side bar the user made wider stays so.
class FileDialogSideBar : public QObject {
public:
    // Watches the dialog's side bar; a child of `dialog`.
    explicit FileDialogSideBar(QFileDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QListView* _sideBar;
    QSplitter* _splitter;
    QTimer _pending;
};
