/*
 * Widens the first pane of a file dialog's splitter to fit the list's widest entry. Model signals
 * and show events only start a zero-interval single-shot timer. Its timeout runs fit(), so a burst
 * of them ends in one measurement.
 */
#include "FileDialogSideBar.h"

#include <QEvent>
#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>

FileDialogSideBar::FileDialogSideBar(QFileDialog& dialog)
    : QObject(&dialog)
    , _sideBar(dialog.findChild<QListView*>(QStringLiteral("sidebar")))
    , _splitter(dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
{
    _pending.setSingleShot(true);
    _pending.setInterval(0);
    connect(&_pending, &QTimer::timeout, this, &FileDialogSideBar::fit);
    // No trigger is connected past this return, so the timer never starts and fit() can use both
    // pointers and take the side bar for pane 0.
    if (!_sideBar || !_sideBar->model() || !_splitter || _splitter->indexOf(_sideBar) != 0)
        return;
    auto const fitSoon = [this] { _pending.start(); };
    QAbstractItemModel const* entries = _sideBar->model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, fitSoon);
    connect(entries, &QAbstractItemModel::dataChanged, this, fitSoon);
    connect(entries, &QAbstractItemModel::modelReset, this, fitSoon);
    _sideBar->installEventFilter(this);
    _sideBar->verticalScrollBar()->installEventFilter(this);
}

bool FileDialogSideBar::eventFilter(QObject* watched, QEvent* event)
{
    // The entries are measured in the style and font of the shown dialog.
    if (event->type() == QEvent::Show)
        _pending.start();
    return QObject::eventFilter(watched, event);
}

void FileDialogSideBar::fit()
{
    if (!_sideBar->isVisible())
        return;
    // The list's own measure of its entries (public in the base only).
    QAbstractItemView const& entries = *_sideBar;
    QScrollBar const* scrollBar = _sideBar->verticalScrollBar();
    // With entries 180 wide, a frame of 1 and a visible scroll bar of 14, the need is 196; panes
    // of 150 and 500 become 196 and 454.
    int const need = entries.sizeHintForColumn(0) + 2 * _sideBar->frameWidth() +
                     (scrollBar->isVisible() ? scrollBar->width() : 0);
    QList<int> sizes = _splitter->sizes();
    int const missing = need - sizes.value(0);
    if (sizes.size() < 2 || missing <= 0)
        return;
    sizes[0] += missing;
    // A second pane narrower than the missing width stops at 0 instead of going negative.
    sizes[1] = std::max(sizes[1] - missing, 0);
    _splitter->setSizes(sizes);
}
