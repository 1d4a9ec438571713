#include "FileDialog.h"

#include "FileDialogSideBar.h"
#include "FileListColumns.h"
#include "FileListInLanguage.h"

#include "startenv/FolderName.h"

#include <QDir>
#include <QFileDialog>

namespace {

// Where the dialog opens: at `path`, which Qt takes in the working folder where it is relative or
// empty; but where the working folder's name is not text, Qt would take it in a folder of another
// name, so the dialog opens in the home folder instead.
QString startPath(QString const& path)
{
    if (!QDir::isRelativePath(path) || FolderName::of(FolderName::Of::Working).isText())
        return path;
    return path.isEmpty() ? QDir::homePath() : QDir::home().filePath(path);
}

QString chosenFile(QWidget* parent, QString const& caption, QString const& path, QString const& filter,
                   QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, startPath(path), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setProxyModel(new FileListInLanguage(&dialog));
    new FileListColumns(dialog);
    new FileDialogSideBar(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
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
