#pragma once

#include <QObject>
#include <QTimer>

class QFileDialog;
class QTreeView;

// Keeps the sizes, types and dates in the detailed list of Qt's own file dialog whole. Qt gives
// those columns fixed widths from sample texts ("128.88 GB", "10/29/81 02:02PM"), so a longer size
// or date of the program's language is cut, and the last column slides under the edge when a long
// folder brings the vertical scroll bar. These columns are widened to what the list itself needs
// to show each of their cells (and their header) whenever the shown folder's rows or the list's
// room change; the dialog grows within its screen for them when the rows change (until the user
// gives it a width), and what still does not fit comes off the names, down to their header.
class FileListColumns : public QObject {
public:
    // Watches the dialog's detailed list, once the dialog has its proxy model; a child of `dialog`.
    explicit FileListColumns(QFileDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits the columns once the events at hand are handled, so that a listing that comes in
    // batches is measured once a batch; `mayWiden` when the rows changed.
    void fitSoon(bool mayWiden);
    void fit();
    // Widens the dialog by up to `overflow` within its screen; the width it grew by.
    int widenDialog(int overflow);

    QFileDialog& _dialog;
    QTreeView* _list;
    QTimer _pending;
    bool _mayWiden = false;
    // The dialog's width as last fitted, and whether the user has changed it since.
    int _shownWidth = -1;
    bool _userSized = false;
};
