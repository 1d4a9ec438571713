#pragma once

#include <QIdentityProxyModel>

// The file list of Qt's own file dialog in the program's language. Qt's file system model writes
// the sizes and dates of its files by the system's locale (QFileSystemModel::data, columns 1 and
// 3, checked against Qt 5.15.8), which the program's language does not change, and its sizes with
// one word for every count of bytes ("1 bytes") and units of its own ("KiB"); this proxy writes
// those two columns again by the default locale, which follows the chosen language: the dates as
// the model does, the sizes as fileSizeText does.
class FileListInLanguage : public QIdentityProxyModel {
public:
    // The columns of QFileSystemModel.
    static constexpr int nameColumn = 0;
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
};
