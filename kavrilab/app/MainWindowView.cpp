// What the main window shows about itself (title, about box, languages, check result) and the
// small commands that change the view.
#include "MainWindow.h"

#include "HelpManualActions.h"
#include "MainWindowFileLogic.h"
#include "MainWindowForm.h"
#include "MainWindowToolBars.h"

#include "device/Database.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"
#include "settings/ZoomSpinBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>

QString MainWindow::applicationTitle()
{
    return tr("VazirLab");
}

QString MainWindow::version()
{
    return Database::instance()->version().text;
}

void MainWindow::showAbout(QWidget* parent)
{
    QString const text =
        QStringLiteral("<h2>VazirLab</h2><p>%1</p><p>%2</p>")
            .arg(tr("Версия: %1").arg(version().toHtmlEscaped()),
                 tr("Путь: %2").arg(QCoreApplication::applicationFilePath().toHtmlEscaped()));
    QMessageBox::about(parent, tr("О программе"), text);
}

QString MainWindow::languageName(QLocale::Language language)
{
    return ::languageName(language);
}

QIcon MainWindow::languageIcon(QLocale::Language language)
{
    return ::languageIcon(language);
}

QString MainWindow::windowTitleFor(QString const& filePath)
{
    QString const name = filePath.isEmpty() ? tr("Безымянный") : filePath;
    return QStringLiteral("%1[*] - %2 %3").arg(name, applicationTitle(), version());
}

void MainWindow::showReleaseNotes()
{
    _helpManualActions->showReleaseNotes(currentLanguage(_settings));
}

void MainWindow::showCheckResult(QString const& text, bool error)
{
    if (text.isNull()) {
        _statusCheckResult->hide();
        return;
    }
    _statusCheckResult->setIcon(QIcon(error ? QStringLiteral(":/images/statusbar/error.ico")
                                            : QStringLiteral(":/images/statusbar/warning.ico")));
    _statusCheckResult->setText(error ? tr("Ошибка") : tr("Предупреждение"));
    _statusCheckResult->setToolTip(text);
    _statusCheckResult->show();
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
    GraphicsScene* const scene = _view->diagramScene();
    if (scene && scene->parentScene())
        _view->showScene(scene->parentScene());
}

void MainWindow::canMonitor()
{
    QString const program = QCoreApplication::applicationDirPath() + QStringLiteral("/kcm");
    // Started by its path alone, never through a shell, so the folder's name cannot add arguments.
    if (!QProcess::startDetached(program, QStringList()))
        QMessageBox::critical(this, tr("Ошибка"),
                              tr("Не удалось запустить CAN/LIN монитор (%1).").arg(program), QMessageBox::Ok);
}

void MainWindow::connectTriggers()
{
    MainWindowForm* const ui = _ui.get();
    connect(_zoomSpinBox, SIGNAL(editingFinished()), this, SLOT(zoomEditingFinished()));

    connect(ui->actionNew, &QAction::triggered, ui->actionNew, [this] { _fileLogic->newFile(false); });
    connect(ui->actionOpen, &QAction::triggered, ui->actionOpen, [this] { _fileLogic->open(); });
    connect(ui->actionSave, &QAction::triggered, ui->actionSave, [this] { _fileLogic->save(); });
    connect(ui->actionSaveAs, &QAction::triggered, ui->actionSaveAs, [this] { _fileLogic->saveAs(); });
    connect(ui->actionSaveScreenshot, &QAction::triggered, ui->actionSaveScreenshot,
            [this] { saveScreenshot(); });
    for (int i = 0; i < _recentFileActions.size(); ++i) {
        QAction* const action = _recentFileActions.at(i);
        connect(action, &QAction::triggered, action, [this, i] { openRecentFile(i); });
    }
    connect(ui->actionExit, &QAction::triggered, ui->actionExit, [this] { close(); });
    connect(ui->actionViewAll, &QAction::triggered, ui->actionViewAll, [this] { _view->viewAll(); });
    connect(ui->actionZoomInitial, &QAction::triggered, ui->actionZoomInitial,
            [this] { _view->setZoomPercent(_settings->Diagram.InitialZoom.get()); });
    connect(ui->actionLockToolbars, &QAction::triggered, ui->actionLockToolbars,
            [this] { actionLockToolbarsTriggered(); });
    connect(ui->actionEditToolBars, &QAction::triggered, ui->actionEditToolBars,
            [this] { _toolBars->editVisibility(); });
    connect(ui->actionListView, &QAction::triggered, ui->actionListView, [this] {
        _settings->BlockBox.IconMode.set(false);
        checkElementBoxViewActions();
    });
    connect(ui->actionIconView, &QAction::triggered, ui->actionIconView, [this] {
        _settings->BlockBox.IconMode.set(true);
        checkElementBoxViewActions();
    });
    QList<QAction*> const sizeActions{ui->actionElementBoxSmall, ui->actionElementBoxMedium,
                                      ui->actionElementBoxLarge, ui->actionElementBoxHuge};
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
    NumeralSystem const systems[] = {DEC, HEX, BIN, CHR};
    for (int i = 0; i < valueActions.size(); ++i) {
        NumeralSystem const system = systems[i];
        connect(valueActions.at(i), &QAction::triggered, valueActions.at(i), [this, system] {
            _settings->MainWindow.SimValueMode.set(system);
            checkSimValueActions();
        });
    }
    connect(ui->actionAdjustFrame, &QAction::triggered, ui->actionAdjustFrame,
            [this] { adjustSceneFrame(); });
    connect(ui->actionCanMonitor, &QAction::triggered, ui->actionCanMonitor, [this] { canMonitor(); });
    connect(ui->actionAbout, &QAction::triggered, ui->actionAbout, [this] { about(); });
}
