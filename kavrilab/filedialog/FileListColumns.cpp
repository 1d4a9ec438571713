#include "FileListColumns.h"

#include "FileListInLanguage.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int names = FileListInLanguage::nameColumn;

} // namespace

FileListColumns::FileListColumns(QFileDialog& dialog)
    : QObject(&dialog)
    , _dialog(dialog)
    , _list(dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
{
    _pending.setSingleShot(true);
    _pending.setInterval(0);
    connect(&_pending, &QTimer::timeout, this, &FileListColumns::fit);
    if (!_list || !_list->model())
        return;
    auto const rowsChanged = [this] { fitSoon(true); };
    QAbstractItemModel const* files = _list->model();
    connect(files, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(files, &QAbstractItemModel::dataChanged, this, rowsChanged);
    connect(files, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(files, &QAbstractItemModel::modelReset, this, rowsChanged);
    // A folder the model has listed before shows without a change of the model.
    connect(&dialog, &QFileDialog::directoryEntered, this, rowsChanged);
    connect(_list->header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column == names && !_fitting)
            _userNames = width;
    });
    // The list's room changes as the dialog is shown or resized and as the scroll bar comes and goes;
    // the scroll bar comes with more rows, for which the dialog may grow as well.
    _list->viewport()->installEventFilter(this);
    _list->verticalScrollBar()->installEventFilter(this);
}

bool FileListColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == _list->viewport())
        fitSoon(false);
    else if (event->type() == QEvent::Show && watched == _list->verticalScrollBar())
        fitSoon(true);
    else if (event->type() == QEvent::Expose && watched == _dialog.windowHandle())
        fitSoon(false);
    return QObject::eventFilter(watched, event);
}

void FileListColumns::fitSoon(bool mayWiden)
{
    _mayWiden = _mayWiden || mayWiden;
    _pending.start();
}

void FileListColumns::fit()
{
    // Rows listed before the dialog is shown are measured once it is.
    if (!_list->isVisible())
        return;
    bool const mayWiden = std::exchange(_mayWiden, false);
    QScopedValueRollback<bool> const fitting(_fitting, true);
    int room = _list->viewport()->width() - fitDetails();
    // A width the user gave the dialog stays.
    if (_shownWidth >= 0 && _dialog.width() != _shownWidth)
        _userSized = true;
    _shownWidth = _dialog.width();
    int const wish = namesWish();
    if (room < wish && mayWiden && !_userSized)
        room += widenDialog(wish - room);
    QHeaderView* header = _list->header();
    header->resizeSection(names, std::max({room, header->sectionSizeHint(names), _userNames}));
}

int FileListColumns::fitDetails()
{
    QHeaderView* header = _list->header();
    // The list's own measure of the cells it shows (public in the base only).
    QAbstractItemView const& items = *_list;
    int taken = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (column == names || header->isSectionHidden(column))
            continue;
        int const need = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
        // Unless the user made it wider.
        header->resizeSection(column, std::max(header->sectionSize(column), need));
        taken += header->sectionSize(column);
    }
    return taken;
}

int FileListColumns::namesWish() const
{
    QAbstractItemView const& items = *_list;
    int const need = std::max(items.sizeHintForColumn(names), _list->header()->sectionSizeHint(names));
    // What QFileDialog gives the names when it has no width of theirs stored (26 'w's of its font,
    // checked against Qt 5.15.8): a longer name takes the room the user gives.
    int const qtOwn = QFontMetrics(_dialog.font()).horizontalAdvance(QString(26, QLatin1Char('w')));
    return std::min(need, qtOwn);
}

int FileListColumns::widenDialog(int overflow)
{
    // Resized before the window system has placed it, the dialog lands in the screen's corner,
    // without its frame; it grows once it is shown.
    QWindow* window = _dialog.windowHandle();
    if (!window || !window->isExposed()) {
        if (window)
            window->installEventFilter(this);
        _mayWiden = true;
        return 0;
    }
    QScreen const* screen = _dialog.screen() ? _dialog.screen() : QApplication::primaryScreen();
    int const room = screen ? screen->availableGeometry().right() - _dialog.frameGeometry().right() : 0;
    int const wider = std::clamp(room, 0, overflow);
    QRect grown = _dialog.geometry();
    grown.setWidth(grown.width() + wider);
    _dialog.setGeometry(grown);
    _shownWidth = _dialog.width();
    return wider;
}
