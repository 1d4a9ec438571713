/*
 * Saves the log pane's text to a file the user picks, and asks about saving before an action that
 * needs the log settled. confirmLogSaved() relies on saveLog() for the answer Yes, so its callers
 * go on only after a complete write or an explicit No. The folder of the last chosen file is kept
 * in the settings as the next starting point.
 */
#include "MainWindowImpl.h"

#include "MainWindowTextEdit.h"
#include "SettingsFile.h"

#include "filesave/FileSave.h"
#include "foldernames/RelativeStart.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace {

char const* const kLastSavePathKey = "MainWindow/LastSavePath";

} // namespace

bool MainWindow::Impl::saveLog(QWidget* parent)
{
    QString lastPath = QSettings().value(kLastSavePathKey).toString();
    QDir const start = RelativeStart::folder();
    // Without a stored path the dialog starts in RelativeStart's folder.
    QDir folder = lastPath.isEmpty() ? start : QFileInfo(lastPath).dir();
    QString startPath = QFileInfo(folder, MainWindow::tr("Untitled.txt")).absoluteFilePath();
    QString name = chooseSaveFile(parent, startPath);
    if (name.isEmpty())
        return false;
    // This local hides the member of the same name and holds just the one key. It is written
    // before the log, and its result is ignored, so a settings failure is shown but does not stop
    // the log from being saved.
    SettingsFile settings;
    settings.setValue(QString::fromLatin1(kLastSavePathKey), QFileInfo(name).absoluteFilePath());
    writeSettings(
        settings, parent,
        MainWindow::tr("The settings could not be saved: the next save will not start in this file's "
                       "folder."));

    // Through the environment's one safe save: a full disk or a failed write leaves the old file
    // whole, and is reported with the file and the reason instead of passing for a saved log.
    try {
        FileSave::write(name, textEdit->toPlainText().toUtf8());
    } catch (FileSave::Exception const& failed) {
        QString const text = failed.step() == SafeSave::Step::Open ? MainWindow::tr("Failed to open file for writing.")
                                                                   : MainWindow::tr("Failed to write file.");
        QStringList const lines = QStringList{text} + failed.fileFailure().lines();
        QMessageBox::critical(parent, MainWindow::tr("Save"), lines.join(QLatin1Char('\n')), QMessageBox::Ok);
        return false;
    }
    return true;
}

bool MainWindow::Impl::confirmLogSaved(QWidget* parent)
{
    if (textEdit->document()->isEmpty())
        return true;
    QMessageBox::StandardButton answer = QMessageBox::question(
        parent, parent->windowTitle(), MainWindow::tr("Do you want to save log to file?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        return saveLog(parent);
    // Cancel, like closing the box, gives false and stops the caller.
    return answer == QMessageBox::No;
}
