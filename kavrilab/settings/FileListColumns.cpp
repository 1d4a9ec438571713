#include "FileListColumns.h"

#include "FileListInLanguage.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <utility>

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
    // The list's room changes as the dialog is shown or resized and as the scroll bar comes and goes.
    _list->viewport()->installEventFilter(this);
}

bool FileListColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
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
    QHeaderView* header = _list->header();
    // The list's own measure of the cells it shows (public in the base only).
    QAbstractItemView const& items = *_list;
    for (int column = 0; column < header->count(); ++column) {
        if (column == FileListInLanguage::nameColumn || header->isSectionHidden(column))
            continue;
        int const need = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
        // Unless the user made it wider.
        header->resizeSection(column, std::max(header->sectionSize(column), need));
    }
    int overflow = header->length() - _list->viewport()->width();
    if (overflow > 0 && mayWiden)
        overflow -= widenDialog(overflow);
    if (overflow <= 0)
        return;
    int const names = header->sectionSize(FileListInLanguage::nameColumn);
    header->resizeSection(FileListInLanguage::nameColumn,
                          std::max(names - overflow, header->sectionSizeHint(FileListInLanguage::nameColumn)));
}

int FileListColumns::widenDialog(int overflow)
{
    QScreen const* screen = _dialog.screen() ? _dialog.screen() : QApplication::primaryScreen();
    int const room = screen ? screen->availableGeometry().right() - _dialog.frameGeometry().right() : 0;
    int const wider = std::clamp(room, 0, overflow);
    _dialog.resize(_dialog.width() + wider, _dialog.height());
    return wider;
}
