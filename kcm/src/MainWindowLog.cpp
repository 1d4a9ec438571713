#include "MainWindowImpl.h"

#include "MainWindowTextEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>

namespace {

char const* const kLastSavePathKey = "MainWindow/LastSavePath";

} // namespace

bool MainWindow::Impl::saveLog(QWidget* parent)
{
    QString lastPath = QSettings().value(kLastSavePathKey).toString();
    QDir folder = lastPath.isEmpty() ? QDir::current() : QFileInfo(lastPath).dir();
    QString startPath = QFileInfo(folder, MainWindow::tr("Untitled.txt")).absoluteFilePath();
    QString name = chooseSaveFile(parent, startPath);
    if (name.isEmpty())
        return false;
    QSettings().setValue(kLastSavePathKey, QFileInfo(name).absoluteFilePath());

    // Written beside the target and renamed over it once complete: a full disk or a failed
    // write leaves the old file as it was, and is reported instead of passing for a saved log.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        QMessageBox::critical(parent, MainWindow::tr("Save"),
                              MainWindow::tr("Failed to open file for writing.\n%1").arg(name),
                              QMessageBox::Ok);
        return false;
    }
    QByteArray text = textEdit->toPlainText().toUtf8();
    if (file.write(text) != text.size() || !file.commit()) {
        QMessageBox::critical(parent, MainWindow::tr("Save"),
                              MainWindow::tr("Failed to write file.\n%1\n%2").arg(name, file.errorString()),
                              QMessageBox::Ok);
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
    return answer == QMessageBox::No;
}
