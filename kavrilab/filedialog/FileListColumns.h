#pragma once

#include <QObject>
#include <QTimer>

class QFileDialog;
class QTreeView;

// Keeps the names, sizes, types and dates in the detailed list of Qt's own file dialog whole where
// the dialog has room for them. Qt gives the sizes, types and dates fixed widths from sample texts
// ("128.88 GB", "10/29/81 02:02PM"), so a longer size or date of the program's language is cut,
// and the last column slides under the edge when a long folder brings the vertical scroll bar;
// and it carries the width a dialog left its names into every later dialog. These columns are
// widened to what the list itself needs to show each of their cells (and their header), never
// narrowed, whenever the shown folder's rows or the list's room change, and the names take the
// room that is left, down to their header, and never less than a user gave them by hand. The
// dialog grows within its screen, by what it lacks for those columns and for names of up to the
// width Qt's own dialog gives them, when the rows change and until the user gives it a width.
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
    // Widens the sizes, types and dates to what their cells need; the room they take together.
    int fitDetails();
    // The width the dialog grows for to show the names: what they need, up to Qt's own width.
    int namesWish() const;
    // Widens the dialog by up to `overflow` within its screen; the width it grew by.
    int widenDialog(int overflow);

    QFileDialog& _dialog;
    QTreeView* _list;
    QTimer _pending;
    bool _mayWiden = false;
    // While the columns are fitted: their resizes are not the user's.
    bool _fitting = false;
    // The width the user last gave the names by hand; 0 until they do.
    int _userNames = 0;
    // The dialog's width as last fitted, and whether the user has changed it since.
    int _shownWidth = -1;
    bool _userSized = false;
};
