// What the main window shows about itself (title, about box, languages, check result), the
// small commands that change the view, and the service commands: diagram properties, scene size,
// uploader, settings and the update check.
#include "MainWindow.h"

#include "CheckResultField.h"
#include "HelpManualActions.h"
#include "MainData.h"
#include "MainWindowFileLogic.h"
#include "MainWindowForm.h"
#include "MainWindowToolBars.h"
#include "ScopedWaitCursor.h"
#include "SettingsDialog.h"
#include "ZoomSpinBox.h"

#include "device/Database.h"
#include "dialogs/DialogDiagramProperties.h"
#include "dialogs/DialogSceneSize.h"
#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "filefailure/PathDisplay.h"
#include "settings/GlobalResources.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"
#include "sfx/MakerDialog.h"
#include "sfx/MakerInput.h"
#include "update/DialogNewVersionAvailable.h"
#include "update/UpdateCheck.h"
#include "update/UpdateFrequency.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>

#include <algorithm>

QString MainWindow::applicationTitle()
{
    return tr("VazirLab");
}

// The version text comes from the device database, not from a constant in the program, so the
// window title and the about box both follow whatever database is loaded.
QString MainWindow::version()
{
    return Database::instance()->version().text;
}

QStringList MainWindow::aboutLines()
{
    // The first line is the bare program name, which showAbout() turns into the heading, so it
    // must stay first. QString::arg() fills the lowest-numbered marker present, so the lone %2
    // does take the path.
    return {QStringLiteral("VazirLab"), tr("Версия: %1").arg(version()),
            tr("Путь: %2").arg(QCoreApplication::applicationFilePath())};
}

void MainWindow::showAbout(QWidget* parent)
{
    QStringList const lines = aboutLines();
    // Each line is escaped before it goes into the markup, because a program path may hold
    // characters such as & or < that rich text would read as its own.
    QString text = QStringLiteral("<h2>%1</h2>").arg(lines.first().toHtmlEscaped());
    for (QString const& line : lines.mid(1))
        text += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    QMessageBox::about(parent, tr("О программе"), text);
}

QString MainWindow::languageName(QLocale::Language language)
{
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return ::languageName(language);
}

QIcon MainWindow::languageIcon(QLocale::Language language)
{
    return ::languageIcon(language);
}

QString MainWindow::windowTitleFor(QString const& filePath)
{
    QString name = filePath.isEmpty() ? tr("Безымянный") : filePath;
    // The title bar takes "[*]" for the place of the modified mark and shows a doubled one as it is,
    // so a file name that holds it keeps it.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The three-argument arg() replaces all markers in one pass, so a file name that itself
    // contains %2 stays as it is. For example, "a[*].kfd" gives "a[*][*].kfd[*] - VazirLab" and
    // then the version, where only the last [*] is the modified mark.
    return QStringLiteral("%1[*] - %2 %3").arg(name, applicationTitle(), version());
}

void MainWindow::showReleaseNotes()
{
    // Shown from a timer of the start, where a failure must end in a box, not in the event loop.
    try {
        _helpManualActions->showReleaseNotes(currentLanguage(_settings));
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::showCheckResult(QString const& text, bool error)
{
    // A plain text has no check behind it, so the status field gets a null check together with the
    // message.
    _statusCheckResult->showFinding(nullptr, text, error);
}

// The check is passed on with its message, so the status field can keep a share in it after the
// run that found it has ended. It is dereferenced here and must not be null.
void MainWindow::showCheckResult(std::shared_ptr<DiagramCheckAbstract> const& failed, bool error)
{
    _statusCheckResult->showFinding(failed, failed->message(), error);
}

void MainWindow::about()
{
    showAbout(this);
}

void MainWindow::zoomEditingFinished()
{
    try {
        _view->setZoomPercent(_zoomSpinBox->value());
    } catch (...) {
        handleCurrentException(QString());
    }
    // The box is set back from the view after the try block, so it shows the zoom really in force
    // even when the view took another value or the change failed.
    _zoomSpinBox->setValue(_view->zoomPercent());
}

void MainWindow::adjustSceneFrame()
{
    try {
        if (GraphicsScene* const scene = _view->diagramScene())
            scene->adjustFrame();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::leaveBlock()
{
    // Only a scene with a parent can be left. With no scene, or with the outermost one shown, the
    // command does nothing.
    GraphicsScene* const scene = _view->diagramScene();
    if (scene && scene->parentScene())
        _view->showScene(scene->parentScene());
}

void MainWindow::canMonitor()
{
    // The monitor is expected beside the program's own executable, whatever the working directory
    // is. It runs detached, so it outlives this window, and only a failure to start is reported.
    QString const program = QCoreApplication::applicationDirPath() + QStringLiteral("/kcm");
    // Started by its path alone, never through a shell, so the folder's name cannot add arguments.
    if (!QProcess::startDetached(program, QStringList()))
        QMessageBox::critical(
            this, tr("Ошибка"),
            tr("Не удалось запустить CAN/LIN монитор (%1).").arg(PathDisplay::wrappable(program)),
            QMessageBox::Ok);
}

void MainWindow::dialogSceneSize()
{
    try {
        // The dialog changes the scene only through applyToScene() after acceptance, so cancelling
        // leaves the size alone. The try covers construction and applying as well.
        DialogSceneSize dialog(_view->diagramScene(), this);
        if (dialog.exec() == QDialog::Accepted)
            dialog.applyToScene();
    } catch (...) {
        handleCurrentException(QString());
    }
}

// Runs the error checks, then the warning checks, and stops at the first that fails. True means
// that the caller may go on: all checks passed, or the user accepted a warning. An error always
// gives false, and with reportOnly so does a warning. The context is the first line of the error
// message and is not used for warnings.
bool MainWindow::runDiagramChecks(QString const& context, bool reportOnly)
{
    for (std::unique_ptr<DiagramCheckAbstract>& owned : _diagram->errorChecks()) {
        // Ownership moves out of the list into a shared pointer, because the status field takes a
        // share in a failed check. A check that passed is destroyed at the end of its turn.
        std::shared_ptr<DiagramCheckAbstract> const check = std::move(owned);
        if (check->check())
            continue;
        QString const message = check->message();
        showCheckResult(check, true);
        showCritical(QStringLiteral("%1\n%2").arg(context, message));
        // The check shows its place in the diagram only after the user has dismissed the message
        // box.
        check->show(this);
        return false;
    }
    // Warnings are reached only when no error was found, so an error is never hidden behind a
    // question about a warning.
    for (std::unique_ptr<DiagramCheckAbstract>& owned : _diagram->warningChecks()) {
        std::shared_ptr<DiagramCheckAbstract> const check = std::move(owned);
        if (check->check())
            continue;
        QString const message = check->message();
        showCheckResult(check, false);
        // A report merely tells of the warning. Otherwise the user decides, and a yes ends the run
        // at once: the remaining warning checks are skipped, as the question hints, and the
        // accepted warning stays in the status field.
        if (reportOnly)
            showWarning(tr("Предупреждение.\n%1").arg(message));
        else if (askYesNo(tr("Предупреждение.\n%1\nВозможно, есть и другие предупреждения.\nПродолжить?")
                              .arg(message)))
            return true;
        check->show(this);
        return false;
    }
    // Reached only when every check passed; the empty text replaces the finding of an earlier run.
    showCheckResult(QString(), false);
    return true;
}

void MainWindow::renumberBlocks()
{
    // The same sentence introduces a failed check and an exception during the renumbering, so the
    // user sees which command was stopped either way.
    QString const context = tr("Не удалось перенумеровать блоки.");
    if (!runDiagramChecks(context, false))
        return;
    try {
        // The cursor object lives inside the try block, so unwinding restores the normal cursor
        // before the handler below reports the failure.
        ScopedWaitCursor const wait;
        _diagram->renumberElements();
    } catch (...) {
        handleCurrentException(context);
    }
}

void MainWindow::checkDiagram()
{
    // With reportOnly set, a warning also gives false, so the message that there are no errors
    // appears only when there are no warnings either.
    if (runDiagramChecks(tr("Обнаружена ошибка."), true))
        showInformation(tr("Ошибок не обнаружено."));
}

void MainWindow::makeSfx()
{
    try {
        if (!runDiagramChecks(tr("Невозможно создать SFX."), false))
            return;
        // The question is asked only for a modified diagram. Anything but an explicit yes,
        // including closing the box, ends the command before a file is written.
        if (_diagram->isModified() &&
            QMessageBox::question(this, tr("Создать SFX"), tr("Диаграмма не сохранена. Продолжить?"),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::NoButton) != QMessageBox::Yes)
            return;
        // The input below holds only the file's name, while this pointer owns the file.
        // QTemporaryFile by default deletes its file when destroyed, so the pointer must live
        // until the dialog has finished.
        std::unique_ptr<QTemporaryFile> const kfd = _diagram->writeTemporary();
        Settings::DialogSfxGroup& stored = _settings->DialogSfx;
        // The input carries values both ways: it is filled from the settings, the dialog works on
        // it through a pointer, and its paths, splitter state and properties are stored
        // afterwards. It must therefore be declared before the dialog and outlive it.
        Sfx::MakerInput input;
        input.optimise = _settings->WriteDiagram.Optimization.get();
        input.stub = QCoreApplication::applicationDirPath() + QStringLiteral("/kxsfx");
        input.exportImportPath = stored.ExportImport.LastFilePath.get();
        input.kvx = stored.KvxPath.get();
        input.kfd = kfd->fileName();
        input.sfx = stored.SfxPath.get();
        input.splitterState = stored.SplitterState.get();
        input.properties = stored.Properties.get();

        QList<Database::Target> targets = Database::instance()->targets(currentLanguage(_settings)).values();
        // The targets come from a hash, whose order is arbitrary. Sorting by recNum gives the
        // device names a stable order, the same as in the settings dialog.
        std::sort(targets.begin(), targets.end(),
                  [](Database::Target const& a, Database::Target const& b) { return a.recNum < b.recNum; });
        QList<QPair<quint16, QString>> names;
        for (Database::Target const& target : targets)
            names.append(qMakePair(static_cast<quint16>(target.id), target.name));

        Sfx::MakerDialog dialog(&input, this);
        dialog.setDeviceNames(names);
        dialog.exec();
        // The values are stored whatever the dialog's result was, so paths and layout survive a
        // cancelled dialog too. An exception before this point leaves the settings untouched.
        stored.ExportImport.LastFilePath.set(input.exportImportPath);
        stored.KvxPath.set(input.kvx);
        stored.SfxPath.set(input.sfx);
        stored.SplitterState.set(input.splitterState);
        stored.Properties.set(input.properties);
    } catch (...) {
        handleCurrentException(tr("Невозможно создать SFX."));
    }
}

void MainWindow::dialogSettings()
{
    try {
        SettingsDialog dialog(MainData::instance(), this);
        if (dialog.exec())
            dialog.apply();
    } catch (GlobalResources::ExceptionFileAssociation const&) {
        // This handler must stand before the general one, or it would never be reached. The dialog
        // sets the file association last, so the other settings have already been stored when this
        // failure arrives.
        handleCurrentException(tr("Не удалось изменить ассоциацию с файлами *.kfd."));
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::restoreDefaultSettings()
{
    QMessageBox box(QMessageBox::Question, applicationTitle(),
                    tr("Вы хотите восстановить настройки VazirLab по умолчанию?\n"), QMessageBox::NoButton,
                    this);
    box.addButton(QMessageBox::Cancel);
    // The button has its own text and so no standard button value, which is why the result is
    // tested by comparing clickedButton() with this pointer.
    QPushButton* const restore = box.addButton(tr("Восстановить и перезапустить"), QMessageBox::AcceptRole);
    box.setDefaultButton(restore);
    box.exec();
    // close() is called only after the restore button was chosen, and it returns false when the
    // window refuses to close. In that case the user keeps working and no reset is requested.
    if (box.clickedButton() != restore || !close())
        return;
    // Nothing is reset here: the flag only records the request, once the window has closed.
    _settings->restartWithDefaults = true;
}

void MainWindow::checkForUpdates()
{
    // The check runs in a lambda so that the wait cursor ends with it, before any of the message
    // boxes below opens. The result has three cases: none, failed, or a completed answer.
    std::optional<UpdateCheck::Result> const result = [] {
        ScopedWaitCursor const wait;
        return UpdateCheck::checkForUpdate();
    }();
    // The wait ended before the check did: the program is quitting, and there is nothing to tell.
    if (!result)
        return;
    if (result->failed) {
        showCritical(tr("При проверке обновления произошла ошибка."));
        return;
    }
    // The date is stored only after a completed check, whether or not a newer version exists. A
    // failed or abandoned one leaves the old date, so it does not count as done.
    UpdateCheck::storeCheckDate(*_settings);
    if (result->newer)
        showNewVersion(result->version, result->url);
    else
        showInformation(tr("Вы используете самую новую версию."));
}

void MainWindow::showNewVersion(QString const& version, QString const& url)
{
    DialogNewVersionAvailable dialog(this);
    dialog.setWindowTitle(applicationTitle());
    dialog.setVersion(version, url);
    dialog.loadFrequency(*_settings);
    // The frequency chosen in the dialog is written back only on acceptance; closing it otherwise
    // keeps the stored one.
    if (dialog.exec() == QDialog::Accepted)
        dialog.storeFrequency(*_settings);
}

// Connects the actions to their commands. It must run once per window, after the form, the zoom
// box and the recent file actions exist, because a second run would make every command fire twice.
// The action itself is the context object of its lambda, so the connection ends with the action.
void MainWindow::connectTriggers()
{
    MainWindowForm* const ui = _ui.get();
    // This connection is made by name, so the slot must stay declared as a slot with this exact
    // spelling; a mismatch shows only as a warning at run time.
    connect(_zoomSpinBox, SIGNAL(editingFinished()), this, SLOT(zoomEditingFinished()));

    connect(ui->actionNew, &QAction::triggered, ui->actionNew, [this] { _fileLogic->newFile(false); });
    connect(ui->actionOpen, &QAction::triggered, ui->actionOpen, [this] { _fileLogic->open(); });
    connect(ui->actionSave, &QAction::triggered, ui->actionSave, [this] { _fileLogic->save(); });
    connect(ui->actionSaveAs, &QAction::triggered, ui->actionSaveAs, [this] { _fileLogic->saveAs(); });
    connect(ui->actionSaveScreenshot, &QAction::triggered, ui->actionSaveScreenshot,
            [this] { saveScreenshot(); });
    for (int i = 0; i < _recentFileActions.size(); ++i) {
        // The lambda captures the position, not a file name, so the entry is looked up when it is
        // clicked and the list may change in the meantime.
        QAction* const action = _recentFileActions.at(i);
        connect(action, &QAction::triggered, action, [this, i] { openRecentFile(i); });
    }
    connect(ui->actionExit, &QAction::triggered, ui->actionExit, [this] { close(); });
    connect(ui->actionViewAll, &QAction::triggered, ui->actionViewAll, [this] { _view->viewAll(); });
    // The initial zoom is read at each trigger, so a value changed in the settings dialog applies
    // without reconnecting.
    connect(ui->actionZoomInitial, &QAction::triggered, ui->actionZoomInitial,
            [this] { _view->setZoomPercent(_settings->Diagram.InitialZoom.get()); });
    connect(ui->actionLockToolbars, &QAction::triggered, ui->actionLockToolbars,
            [this] { actionLockToolbarsTriggered(); });
    connect(ui->actionEditToolBars, &QAction::triggered, ui->actionEditToolBars,
            [this] { _toolBars->editVisibility(); });
    connect(ui->actionListView, &QAction::triggered, ui->actionListView, [this] {
        // The setting is written first, since the refresh that follows is to reflect the new mode.
        _settings->BlockBox.IconMode.set(false);
        checkElementBoxViewActions();
    });
    connect(ui->actionIconView, &QAction::triggered, ui->actionIconView, [this] {
        _settings->BlockBox.IconMode.set(true);
        checkElementBoxViewActions();
    });
    QList<QAction*> const sizeActions{ui->actionElementBoxSmall, ui->actionElementBoxMedium,
                                      ui->actionElementBoxLarge, ui->actionElementBoxHuge};
    // Paired with the actions by position: small is 16 and huge is 48. A new action needs a size
    // at the same place, or the loop would read past the array.
    int const sizes[] = {16, 24, 32, 48};
    for (int i = 0; i < sizeActions.size(); ++i) {
        int const size = sizes[i];
        connect(sizeActions.at(i), &QAction::triggered, sizeActions.at(i), [this, size] {
            _settings->BlockBox.IconSize.set(size);
            checkElementBoxSizeActions();
        });
    }
    QList<QAction*> const valueActions{ui->actionSimDec, ui->actionSimHex, ui->actionSimBin,
                                       ui->actionSimChr};
    // The same pairing by position, here between the value display actions and their numeral
    // systems.
    NumeralSystem const systems[] = {DEC, HEX, BIN, CHR};
    for (int i = 0; i < valueActions.size(); ++i) {
        NumeralSystem const system = systems[i];
        connect(valueActions.at(i), &QAction::triggered, valueActions.at(i), [this, system] {
            _settings->MainWindow.SimValueMode.set(system);
            checkSimValueActions();
        });
    }
    connect(ui->actionUndo, &QAction::triggered, ui->actionUndo, [this] { undo(); });
    connect(ui->actionRedo, &QAction::triggered, ui->actionRedo, [this] { redo(); });
    connect(ui->actionCut, &QAction::triggered, ui->actionCut, [this] { cut(); });
    connect(ui->actionCopy, &QAction::triggered, ui->actionCopy, [this] { copy(); });
    connect(ui->actionPaste, &QAction::triggered, ui->actionPaste, [this] { paste(); });
    connect(ui->actionDelete, &QAction::triggered, ui->actionDelete, [this] { deleteSel(); });
    connect(ui->actionSelectAll, &QAction::triggered, ui->actionSelectAll, [this] { selectAll(); });
    connect(ui->actionFind, &QAction::triggered, ui->actionFind, [this] { find(); });
    connect(ui->actionFindNext, &QAction::triggered, ui->actionFindNext, [this] { findNext(); });
    connect(ui->actionFindPrevious, &QAction::triggered, ui->actionFindPrevious, [this] { findPrevious(); });
    connect(ui->actionFindBlock, &QAction::triggered, ui->actionFindBlock, [this] { findBlock(); });
    connect(_abortAction, &QAction::triggered, _abortAction, [this] { abort(); });
    connect(ui->actionAdjustFrame, &QAction::triggered, ui->actionAdjustFrame,
            [this] { adjustSceneFrame(); });
    connect(ui->actionCanMonitor, &QAction::triggered, ui->actionCanMonitor, [this] { canMonitor(); });
    connect(ui->actionProperties, &QAction::triggered, ui->actionProperties, [this] {
        // The diagram is fetched at the click, not when connecting, so the dialog always gets the
        // one held by the window at that moment.
        DialogDiagramProperties dialog(_diagram.get(), nullptr);
        dialog.exec();
    });
    connect(ui->actionSceneSize, &QAction::triggered, ui->actionSceneSize, [this] { dialogSceneSize(); });
    connect(ui->actionSfx, &QAction::triggered, ui->actionSfx, [this] { makeSfx(); });
    connect(ui->actionRenumber, &QAction::triggered, ui->actionRenumber, [this] { renumberBlocks(); });
    connect(ui->actionCheckDiagram, &QAction::triggered, ui->actionCheckDiagram, [this] { checkDiagram(); });
    connect(ui->actionSettings, &QAction::triggered, ui->actionSettings, [this] { dialogSettings(); });
    connect(ui->actionDefaultSettings, &QAction::triggered, ui->actionDefaultSettings,
            [this] { restoreDefaultSettings(); });
    connect(ui->actionCheckForUpdates, &QAction::triggered, ui->actionCheckForUpdates,
            [this] { checkForUpdates(); });
    connect(ui->actionAbout, &QAction::triggered, ui->actionAbout, [this] { about(); });
    connectSimulatorTriggers();
    connectDeviceTriggers();
}
