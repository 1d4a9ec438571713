/*
 * Rewrites the display text of the size and date columns by the default locale and leaves other
 * roles and columns to the base proxy.
 */
#include "FileListInLanguage.h"

#include "FileSizeText.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

QVariant FileListInLanguage::data(QModelIndex const& index, int role) const
{
    auto const* files = qobject_cast<QFileSystemModel const*>(sourceModel());
    // The cast gives null unless the source itself is a QFileSystemModel.
    if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    QModelIndex const file = mapToSource(index);
    if (index.column() == dateColumn)
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    // Folders have no size in the list.
    return files->isDir(file) ? QString() : fileSizeText(files->size(file), QLocale());
}
