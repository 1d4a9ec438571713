// The main window's housekeeping: its layout in the settings, closing, the tool-bar lock, the
// language combo box, the window of conflicting composites, the screenshot and the recent files.
#include "MainWindow.h"

#include "MainWindowFileLogic.h"
#include "MainWindowForm.h"
#include "ScopedWaitCursor.h"

#include "commands/MoveState.h"
#include "commands/WiringState.h"
#include "device/Database.h"
#include "device/Device.h"
#include "dialogs/DialogDifferentComposites.h"
#include "editor/Diagram.h"
#include "editor/ElementBoxWidget.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "filefailure/FileFailure.h"
#include "filefailure/PathDisplay.h"
#include "filedialog/FileDialog.h"
#include "settings/Language.h"
#include "simulator/SimManager.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSplitter>

void MainWindow::saveWindowSettings()
{
    _settings->MainWindow.Geometry.set(saveGeometry());
    // The state refers to the tool bars by object name, which MainWindowToolBars::build() sets.
    // The version 0 must equal the one given to restoreState, or the stored state is refused.
    _settings->MainWindow.State.set(saveState(0));
    _settings->MainWindow.SplitterState.set(_splitter->saveState());
    _settings->BlockBox.CollapsedCategories.set(_elementBox->collapsedCategories());
    // The dialog is created on first use. If it was never opened, its stored geometry stays as it
    // is.
    if (_dialogDifferentComposites)
        _settings->DialogBlockMismatch.Geometry.set(_dialogDifferentComposites->saveGeometry());
}

// Needs the tool bars to exist and carry their object names, since restoreState matches them by
// name. The geometry of the composites dialog is not read here but when that dialog is created.
void MainWindow::restoreWindowSettings()
{
    restoreGeometry(_settings->MainWindow.Geometry.get());
    restoreState(_settings->MainWindow.State.get(), 0);
    _splitter->restoreState(_settings->MainWindow.SplitterState.get());
    _elementBox->setCollapsedCategories(_settings->BlockBox.CollapsedCategories.get());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    SimManager* const simulation = _diagram->simManager();
    // At most one of the three activities is ended, in this order, and before the question about
    // unsaved changes. If the user then cancels the closing, the ended activity does not come
    // back.
    if (simulation->isActive()) {
        simulation->destroySim();
    } else if (_diagram->moveCommandHolder()->isActive()) {
        try {
            _diagram->moveCommandHolder()->finish();
        } catch (...) {
            // A move that cannot be finished is dropped; closing goes on.
        }
    } else if (_diagram->wiringCommandHolder()->isActive()) {
        _diagram->wiringCommandHolder()->cancel();
    }
    if (!_fileLogic->askToSaveChanges()) {
        // The window stays open, with the device still connected and the layout not yet written.
        event->ignore();
        return;
    }
    if (device()->isConnected())
        device()->disconnectIfConnected();
    saveWindowSettings();
    event->accept();
}

void MainWindow::actionLockToolbarsTriggered()
{
    try {
        // The setting says movable while the action says locked, so the check mark below is its
        // negation: a stored true shows as unchecked.
        _settings->MainWindow.ToolBarsMovable.set(!_settings->MainWindow.ToolBarsMovable.get());
    } catch (...) {
        handleCurrentException(QString());
    }
    _ui->actionLockToolbars->setChecked(!_settings->MainWindow.ToolBarsMovable.get());
}

void MainWindow::comboBoxLanguageCurrentIndexChanged(int index)
{
    QList<QLocale::Language> const languages = Database::instance()->languages();
    // The index is used directly in the database's list, so the combo box must hold the languages
    // in the same order. An index of -1, an empty selection, changes nothing.
    if (index >= 0 && index < languages.size()) {
        try {
            setLanguage(_settings, languages.at(index));
        } catch (...) {
            handleCurrentException(QString());
        }
    }
    // The box is set back to the language in force, which undoes the selection when setLanguage
    // failed. A language not in the list gives -1 and clears the selection. Comparing first avoids
    // a needless change of the index.
    int const current = languages.indexOf(currentLanguage(_settings));
    if (current != _languageComboBox->currentIndex())
        _languageComboBox->setCurrentIndex(current);
}

void MainWindow::showDifferentComposites(QList<Composite*> const& composites)
{
    ScopedWaitCursor const cursor;
    // One dialog serves all calls and keeps its place between them; the stored geometry is applied
    // only when it is created.
    if (!_dialogDifferentComposites) {
        _dialogDifferentComposites = new DialogDifferentComposites(_view, this);
        _dialogDifferentComposites->restoreGeometry(_settings->DialogBlockMismatch.Geometry.get());
    }
    _dialogDifferentComposites->showComposites(composites);
    _dialogDifferentComposites->show();
    // Brings the dialog forward when it was already open behind another window.
    _dialogDifferentComposites->activateWindow();
}

void MainWindow::saveScreenshot()
{
    try {
        QString path;
        if (askScreenshotPath(path))
            exportToPng(path);
    } catch (...) {
        // exportToPng reports its own failures, so what arrives here comes from choosing the path
        // or storing it.
        handleCurrentException(QString());
    }
}

bool MainWindow::askScreenshotPath(QString& path)
{
    QString const chosen = FileDialog::saveFileName(
        this, tr("Сохранить скриншот"), _settings->ExportToPng.LastFilePath.get(), tr("PNG (*.png)"));
    // On a cancelled dialog the caller's path and the stored one stay untouched.
    if (chosen.isEmpty())
        return false;
    path = chosen;
    // Stored before the picture is written, so the next dialog starts from this choice even if the
    // writing fails.
    _settings->ExportToPng.LastFilePath.set(QFileInfo(path).absoluteFilePath());
    return true;
}

void MainWindow::exportToPng(QString const& path)
{
    try {
        {
            // The inner block restores the cursor before the status message. On an exception the
            // unwinding does the same before a box opens.
            ScopedWaitCursor const cursor;
            if (GraphicsScene* const scene = _view->diagramScene())
                scene->savePng(path);
        }
        showStatusMessage(tr("Файл успешно сохранен"));
    } catch (GraphicsScene::ExceptionSavePngFile const& failed) {
        // Below the text, the system's reason, as the boxes of the diagram files tell theirs; the
        // text names the picture already, so its "file" line follows only for another file.
        QString const absolute = QFileInfo(path).absoluteFilePath();
        FileFailure const& failure = failed.fileFailure();
        QStringList below = failure.lines();
        // Both paths are made absolute, so a relative and a full spelling of one file compare
        // equal. The first line may be removed only from a list that is not empty.
        if (!below.isEmpty() && QFileInfo(failure.path()).absoluteFilePath() == absolute)
            below.removeFirst();
        showCriticalLines(
            QStringList{tr("Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1")
                            .arg(PathDisplay::wrappable(absolute))} +
            below);
    } catch (...) {
        handleCurrentException(tr("Не удалось сохранить скриншот."));
    }
}

void MainWindow::openRecentFile(int index)
{
    // This is a copy of the stored list, so a removal takes effect only when the list is set again
    // below.
    QStringList paths = _settings->MainWindow.RecentKfdFilePaths.get();
    if (index < 0 || index >= paths.size())
        return;
    QString const path = paths.at(index);
    if (QFile::exists(path)) {
        _fileLogic->openPath(path);
        return;
    }
    showCritical(tr("Ошибка.\nФайл не существует.\n%1").arg(PathDisplay::wrappable(path)));
    // Only the missing entry goes and the others keep their order: index 1 of a, b, c leaves a, c.
    paths.removeAt(index);
    _settings->MainWindow.RecentKfdFilePaths.set(paths);
}
