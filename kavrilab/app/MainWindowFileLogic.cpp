/*
 * Carries out the commands that replace, load and save the window's diagram, and inserts a block
 * file into the scene. A command that would drop the open diagram first passes askToSaveChanges,
 * which may itself run a whole save; a false result there means the command must stop. Saving goes
 * through the diagram checks and the overwrite questions before anything is written, and a refusal
 * at any of them ends it. Failures are caught here and reported through the window, so callers of
 * load and save see only true or false. The last used path in the settings is shared by the open
 * and save dialogs.
 */
#include "MainWindowFileLogic.h"

#include "MainWindow.h"
#include "MainWindowExceptionHandler.h"
#include "ScopedWaitCursor.h"

#include "device/Database.h"
#include "device/Device.h"
#include "device/DialogDeviceType.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "kfd/Kfd.h"
#include "kfd/KfdFileIO.h"
#include "settings/AsynchronousCursor.h"
#include "filedialog/FileDialog.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

MainWindowFileLogic::MainWindowFileLogic(MainWindow* window)
    : QObject(window)
    , _window(window)
{
}

QString MainWindowFileLogic::fileFilter()
{
    return tr("Функциональная диаграмма VazirLab (*.kfd)");
}

// True means the open diagram may be dropped. Choosing to save gives the result of the save, so a
// failed or refused save also keeps the diagram open, as does Cancel or closing the question.
bool MainWindowFileLogic::askToSaveChanges()
{
    if (!_window->diagram()->isModified())
        return confirmDiscardChangedOnDisk();
    switch (_window->askQuestion(tr("Диаграмма была изменена.\nВы хотите сохранить изменения?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::NoButton)) {
    case QMessageBox::Yes:
        return save();
    case QMessageBox::No:
        return confirmDiscardChangedOnDisk();
    default:
        return false;
    }
}

// Asked also when the diagram has no edits, or when the user gave them up, because the copy in
// memory may then be the last one holding the earlier contents.
bool MainWindowFileLogic::confirmDiscardChangedOnDisk()
{
    if (!_window->diagram()->isFileChangedOnDisk())
        return true;
    if (_window->askYesNo(
            tr("Файл в файловой системе был изменен с момента открытия или последнего сохранения "
               "диаграммы.\nПродолжить?")))
        return true;
    // A refusal does more than stop the command: it marks the diagram for a forced save.
    // confirmSaveChangedOnDisk leaves the diagram unmarked.
    _window->diagram()->setSaveForced();
    return false;
}

bool MainWindowFileLogic::confirmSaveChangedOnDisk()
{
    return _window->askYesNo(
        tr("Файл в файловой системе был изменен с момента открытия или последнего сохранения "
           "диаграммы.\nПродолжить сохранение в этот файл?"));
}

bool MainWindowFileLogic::confirmOverwriteOtherVersion()
{
    return _window->askYesNo(tr("Перезаписываемый файл был создан в другой версии VazirLab.\nПродолжить?"));
}

void MainWindowFileLogic::newFile(bool useStartupChoice)
{
    try {
        if (!askToSaveChanges())
            return;
        std::optional<unsigned short> const type = DialogDeviceType::chooseDeviceType(
            useStartupChoice, _window->settings(), Database::instance(), _window);
        if (!type)
            return;
        // The controller is let go only once a type is chosen, so cancelling either question
        // leaves the connection and the diagram as they were. The scene is passed to the view
        // after newFile, when it belongs to the new diagram.
        _window->device()->disconnectIfConnected();
        _window->diagram()->newFile(*type);
        _window->diagramView()->showScene(_window->diagram()->scene());
    } catch (...) {
        _window->handleCurrentException(QString());
    }
}

void MainWindowFileLogic::open()
{
    if (!askToSaveChanges())
        return;
    QString const path = askOpenPath();
    if (!path.isEmpty())
        load(path);
}

bool MainWindowFileLogic::openPath(QString const& path)
{
    // The short circuit keeps load from running after a refusal, so false means either that the
    // user stopped it or that the load failed.
    return askToSaveChanges() && load(path);
}

QString MainWindowFileLogic::askOpenPath()
{
    QString const path = FileDialog::openFileName(
        _window, tr("Открыть файл"), _window->settings()->OpenFile.LastFilePath.get(), fileFilter());
    // Remembered as soon as it is chosen, so the next dialog starts from this file even if loading
    // it fails.
    if (!path.isEmpty())
        _window->settings()->OpenFile.LastFilePath.set(QFileInfo(path).absoluteFilePath());
    return path;
}

// Expects that the question about unsaved changes has already been settled; it asks nothing
// itself. The controller is disconnected before the file is read, so a failed load leaves it
// disconnected too.
bool MainWindowFileLogic::load(QString const& path)
{
    try {
        AsynchronousCursor::setWaitCursor();
        _window->device()->disconnectIfConnected();
        Diagram::LoadFlags const flags = _window->diagram()->load(path);
        _window->diagramView()->showScene(_window->diagram()->scene());
        // Takes the path from the diagram, so it must follow the load.
        addToRecentFiles();
        if (_window->settings()->OpenFile.FitInView.get())
            _window->view()->viewAll();
        _window->showStatusMessage(tr("Файл успешно загружен"));
        showLoadWarnings(flags);
        return true;
    } catch (...) {
        // The open diagram is unchanged and still on view; only the failure is reported.
        reportLoadFailure();
    }
    return false;
}

// Must be called from within a catch clause, since it rethrows to find the type. The format,
// corruption and version failures get their text here whether or not the exception names a file,
// while the general handler gives their reason only when it does. Other types go to that handler.
void MainWindowFileLogic::reportLoadFailure()
{
    QString text;
    try {
        throw;
    } catch (Kfd::ExceptionFileOpen const&) {
        // A file that went away or lost its read permission since it was listed or chosen: the
        // lines below say which.
        text = tr("Не удалось загрузить файл.");
    } catch (Kfd::ExceptionFileFormat const&) {
        text = tr("Не удалось загрузить файл.\nВыбранный файл не является файлом диаграммы VazirLab.");
    } catch (Kfd::ExceptionFileCorrupted const&) {
        text = tr("Не удалось загрузить файл.\nФайл поврежден.");
    } catch (KfdFileIO::ExceptionUnknownVersion const&) {
        text = tr("Не удалось загрузить файл.\nВерсия файла не совместима с текущей версией программы.");
    } catch (...) {
        _window->handleCurrentException(tr("Не удалось загрузить файл."));
        return;
    }
    // The inner catch has ended, but the one in load is still active, so the exception is still
    // current and can be rethrown once more for its file lines.
    _window->showCriticalLines(QStringList{text} +
                               MainWindowExceptionHandler::fileLinesForCurrentException());
}

// The two flags are independent, so one file can bring up both warnings, one after the other.
void MainWindowFileLogic::showLoadWarnings(Diagram::LoadFlags const& flags)
{
    if (flags.converted)
        _window->showWarning(
            tr("Была предпринята попытка открытия файла созданного в более ранней версии VazirLab. "
               "При сохранении файла, его будет невозможно открыть с помощью более ранних версий "
               "VazirLab."));
    if (flags.unknownDataSkipped)
        _window->showWarning(
            tr("Была предпринята попытка открытия файла содержащего данные, которые невозможно "
               "использовать в текущей версии VazirLab. Возможно файл был создан в более поздней "
               "версии программы. При сохранении файла эти данные будут утеряны."));
}

// True only when the file was written. The checks come first, then the question about a file
// changed on disk, then the one about another version; each no returns before the file is touched.
bool MainWindowFileLogic::save()
{
    Diagram* const diagram = _window->diagram();
    // A diagram without a path is handed over before any check, as saveAs runs the checks itself
    // and the user would otherwise be asked twice.
    if (!diagram->hasFilePath())
        return saveAs();
    if (!checkBeforeSave())
        return false;
    if (diagram->isFileChangedOnDisk() && !confirmSaveChangedOnDisk())
        return false;
    if (KfdFileIO::isOtherVersion(diagram->filePath()) && !confirmOverwriteOtherVersion())
        return false;
    try {
        {
            // The inner block ends the wait cursor before the status message is shown; on a
            // failure, unwinding ends it before the error box opens.
            ScopedWaitCursor const cursor;
            diagram->save();
        }
        _window->showStatusMessage(tr("Файл успешно сохранен"));
        return true;
    } catch (...) {
        _window->handleCurrentException(tr("Не удалось сохранить файл."));
        return false;
    }
}

bool MainWindowFileLogic::saveAs()
{
    Diagram* const diagram = _window->diagram();
    if (diagram->isEmpty()) {
        _window->showCritical(tr("Запрещено сохранение пустой диаграммы."));
        return false;
    }
    // The checks run before the path is asked for, so a user who turns back to mend the diagram
    // has not had to pick a file first.
    if (!checkBeforeSave())
        return false;
    QString const path = askSavePath();
    if (path.isEmpty())
        return false;
    if (KfdFileIO::isOtherVersion(path) && !confirmOverwriteOtherVersion())
        return false;
    try {
        {
            ScopedWaitCursor const cursor;
            diagram->saveAs(path);
            // Adds the path the diagram holds, so it comes after saveAs. A failure here is
            // reported as a failed save, being in the same try block.
            addToRecentFiles();
        }
        _window->showStatusMessage(tr("Файл успешно сохранен"));
        return true;
    } catch (...) {
        _window->handleCurrentException(tr("Не удалось сохранить файл."));
        return false;
    }
}

QString MainWindowFileLogic::askSavePath()
{
    Diagram* const diagram = _window->diagram();
    Settings* const settings = _window->settings();
    QString start = diagram->filePath();
    if (start.isEmpty()) {
        QString const last = settings->OpenFile.LastFilePath.get();
        // Without a last folder, the file dialog takes the name in its own start folder.
        QString const name = tr("Безымянный.kfd");
        // Only the folder of the last file is kept: after "/work/a/x.kfd" the dialog starts at
        // "/work/a/Безымянный.kfd".
        start = last.isEmpty() ? name : QDir(QFileInfo(last).path()).filePath(name);
    }
    QString const path = FileDialog::saveFileName(_window, tr("Сохранить файл"), start, fileFilter());
    if (!path.isEmpty())
        settings->OpenFile.LastFilePath.set(QFileInfo(path).absoluteFilePath());
    return path;
}

// Runs the error checks and then the warning checks, stopping at the first that does not pass.
// Agreeing to go on there accepts the whole diagram: if the second error check fails and the user
// says yes, the remaining error checks and all the warnings are skipped, which is why the question
// says there may be others. True means the save may proceed.
bool MainWindowFileLogic::checkBeforeSave()
{
    Diagram* const diagram = _window->diagram();
    for (std::unique_ptr<DiagramCheckAbstract>& owned : diagram->errorChecks()) {
        // Ownership moves out of the list into a shared pointer, which showCheckResult can share,
        // and the list entry is left null.
        std::shared_ptr<DiagramCheckAbstract> const check = std::move(owned);
        if (check->check())
            continue;
        QString const message = check->message();
        _window->showCheckResult(check, true);
        if (_window->askYesNo(tr("В диаграмме обнаружена ошибка.\n%1\nВозможно, диаграмма содержит и другие "
                                 "ошибки.\nПродолжить сохранение?")
                                  .arg(message)))
            return true;
        // On a refusal the check itself is told to show what it found, and the save ends.
        check->show(_window);
        return false;
    }
    for (std::unique_ptr<DiagramCheckAbstract>& owned : diagram->warningChecks()) {
        std::shared_ptr<DiagramCheckAbstract> const check = std::move(owned);
        if (check->check())
            continue;
        QString const message = check->message();
        _window->showCheckResult(check, false);
        if (_window->askYesNo(
                tr("Предупреждение.\n%1\nВозможно, есть и другие предупреждения.\nПродолжить сохранение?")
                    .arg(message)))
            return true;
        check->show(_window);
        return false;
    }
    // Reached only when no check failed; an accepted error or warning returns earlier and leaves
    // its result as it was shown.
    _window->showCheckResult(QString(), false);
    return true;
}

void MainWindowFileLogic::addToRecentFiles()
{
    _window->settings()->addRecentKfdFile(_window->diagram()->filePath());
}

// The position arrives in window coordinates and is converted twice, first to the viewport and
// then to the scene, so scrolling and zoom are accounted for.
void MainWindowFileLogic::insertKfbFile(QString const& path, QPoint const& windowPos)
{
    try {
        AsynchronousCursor::setWaitCursor();
        GraphicsView* const view = _window->view();
        QPoint point = view->viewport()->mapFrom(_window, windowPos);
        // A point outside the viewport falls back to its top left corner: with a viewport of 800
        // by 600, (799, 599) is kept, while (850, 100) becomes (0, 0).
        if (!QRect(QPoint(0, 0), view->viewport()->size()).contains(point))
            point = QPoint(0, 0);
        view->diagramScene()->insertKfbFile(path, view->mapToScene(point));
    } catch (...) {
        _window->handleCurrentException(QString());
    }
}
