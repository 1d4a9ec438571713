/*
 * A proxy over QFileSystemModel that writes the display text of the size and date columns in the
 * program's default locale and leaves the rest to its base class.
 */
#include "FileListInLanguage.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of QFileSystemModel.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

} // namespace

QVariant FileListInLanguage::data(QModelIndex const& index, int role) const
{
    auto const* files = qobject_cast<QFileSystemModel const*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is translated first.
    QModelIndex const file = mapToSource(index);
    if (index.column() == dateColumn)
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    // Folders have no size in the list.
    return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
}
