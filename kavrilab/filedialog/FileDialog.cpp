/*
 * Runs a modal QFileDialog and returns the chosen path; opening and saving share chosenFile and
 * differ in the accept mode.
 */
#include "FileDialog.h"

#include "FileDialogSideBar.h"
#include "FileListColumns.h"
#include "FileListInLanguage.h"

#include "foldernames/RelativeStart.h"

#include <QFileDialog>

namespace {

QString chosenFile(QWidget* parent, QString const& caption, QString const& path, QString const& filter,
                   QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, RelativeStart::path(path), filter);
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet, while opening needs an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog becomes the proxy's parent and deletes it when this function returns.
    dialog.setProxyModel(new FileListInLanguage(&dialog));
    new FileListColumns(dialog);
    new FileDialogSideBar(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text for an empty list, where indexing would be invalid.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialog::openFileName(QWidget* parent, QString const& caption, QString const& path,
                                 QString const& filter)
{
    return chosenFile(parent, caption, path, filter, QFileDialog::AcceptOpen);
}

QString FileDialog::saveFileName(QWidget* parent, QString const& caption, QString const& path,
                                 QString const& filter)
{
    return chosenFile(parent, caption, path, filter, QFileDialog::AcceptSave);
}
