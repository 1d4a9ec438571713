/*
 * Assembles the main window and routes the user's commands to the diagram, the file logic, the
 * dialogs and the clipboard. The constructor creates the parts, sets up the form and then
 * registers tracked actions, small functions that run again when a tracked value they read
 * changes, so that texts, check marks and enabling follow by themselves. Editing and search
 * commands work on the scene the view shows, while undo, redo and wiring go through the diagram.
 * These editing and search commands catch what their work throws and hand it to one exception
 * handler, as Qt's event loop cannot deal with an exception that leaves a slot.
 */
#include "MainWindow.h"

#include "CheckResultField.h"
#include "HelpManualActions.h"
#include "MainWindowExceptionHandler.h"
#include "MainWindowFileLogic.h"
#include "MainWindowForm.h"
#include "MainWindowToolBars.h"
#include "ZoomSpinBox.h"

#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "device/Database.h"
#include "device/Device.h"
#include "dialogs/DialogDifferentComposites.h"
#include "dialogs/DialogFind.h"
#include "dialogs/EditorDialogs.h"
#include "dialogs/RegisterConstantChooser.h"
#include "editor/ClipboardManager.h"
#include "editor/CompositePathWidget.h"
#include "editor/Diagram.h"
#include "editor/ElementBoxWidget.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/AbstractBlock.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"
#include "simulator/SimManager.h"
#include "update/UpdateCheck.h"
#include "update/UpdateFrequency.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int recentFileActionCount = 5;

StatusBarLabel* newStatusField(char const* icon)
{
    return new StatusBarLabel(QIcon(QString::fromLatin1(icon)), nullptr);
}

} // namespace

// The members are initialised in the order the class declares them, whatever the order here.
// `_view` has to be declared before the path widget, the diagram, the element box and the zoom
// box, which are built from it, and `_diagram` before the constant chooser, the element box and
// the check result field.
MainWindow::MainWindow(Settings* settings, QWidget* parent)
    : QMainWindow(parent)
    , _settings(settings)
    , _fileLogic(new MainWindowFileLogic(this))
    , _helpManualActions(new HelpManualActions(this))
    , _exceptionHandler(new MainWindowExceptionHandler(this))
    , _ui(new MainWindowForm)
    , _view(new GraphicsView(nullptr))
    , _compositePathWidget(new CompositePathWidget(_view, nullptr))
    , _editorDialogs(new EditorDialogs(this))
    , _diagram(new Diagram(_view))
    , _registerConstantChooser(new RegisterConstantChooser(_diagram.get(), this))
    , _device(std::make_shared<Device>())
    , _abortAction(new QAction(this))
    , _elementBox(new ElementBoxWidget(_diagram.get(), _view, nullptr))
    , _splitter(new QSplitter(Qt::Horizontal))
    , _stepIntervalSpinBox(new QSpinBox)
    , _runningTimeEdit(new QTimeEdit)
    , _zoomSpinBox(new ZoomSpinBox(_view, nullptr))
    , _languageComboBox(new QComboBox)
    , _statusDevice(newStatusField(":/images/statusbar/device.ico"))
    , _statusConnection(newStatusField(":/images/statusbar/connection.ico"))
    , _statusFirmware(newStatusField(":/images/statusbar/firmware.ico"))
    , _statusDiagram(newStatusField(":/images/statusbar/diagram.ico"))
    , _statusRom(newStatusField(":/images/statusbar/rom.ico"))
    , _statusRam(newStatusField(":/images/statusbar/ram.ico"))
    , _statusOptimization(newStatusField(":/images/statusbar/optimization.ico"))
    , _statusCheckResult(new CheckResultField(_diagram.get()))
    , _toolBars(new MainWindowToolBars(this))
{
    _ui->setupUi(this);
    _view->showScene(_diagram->scene());

    QRect const available = QGuiApplication::primaryScreen()->availableGeometry();
    // Built from two corners, both inside the rectangle. A free area of 1920 by 1040 at the origin
    // has its last pixel at (1919, 1039), so the window spans (50, 60) to (1869, 989), which is
    // 1820 by 930.
    setGeometry(QRect(QPoint(available.left() + 50, available.top() + 60),
                      QPoint(available.right() - 50, available.bottom() - 50)));

    registerFormCells();

    for (int i = 0; i < recentFileActionCount; ++i)
        _recentFileActions.append(new QAction(this));
    // The actions and then the separator go in before Exit, so the menu ends with the recent
    // files, a separator and Exit.
    _ui->fileMenu->insertActions(_ui->actionExit, _recentFileActions);
    _ui->fileMenu->insertSeparator(_ui->actionExit);

    auto* aboutQt = new QAction(this);
    // Tracked like the form's texts, so that the entry follows a change of language too.
    registerAction([this, aboutQt] { aboutQt->setText(tr("О Qt")); });
    aboutQt->setMenuRole(QAction::AboutQtRole);
    connect(aboutQt, &QAction::triggered, this, [this] { QMessageBox::aboutQt(this, QString()); });
    _ui->helpMenu->addAction(aboutQt);

    _abortAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // A shortcut works only for an action that belongs to a widget; adding this one to the window
    // makes Escape work without a menu entry.
    addAction(_abortAction);

    // `setShortcuts` replaces the whole list, so each run has to name both keys. The first is the
    // primary one, which the menu shows. They go through `tr`, so a translation may name other
    // keys.
    registerAction([this] {
        _ui->actionCut->setShortcuts({QKeySequence(tr("Ctrl+X")), QKeySequence(tr("Shift+Del"))});
    });
    registerAction([this] {
        _ui->actionCopy->setShortcuts({QKeySequence(tr("Ctrl+C")), QKeySequence(tr("Ctrl+Ins"))});
    });
    registerAction([this] {
        _ui->actionPaste->setShortcuts({QKeySequence(tr("Ctrl+V")), QKeySequence(tr("Shift+Ins"))});
    });

    _view->setAttribute(Qt::WA_MouseTracking, true);
    buildCentralArea();

    _stepIntervalSpinBox->setRange(1, 50000);
    _stepIntervalSpinBox->setSingleStep(1);
    _stepIntervalSpinBox->setValue(1);
    registerAction([this] { _stepIntervalSpinBox->setSuffix(tr(" мс")); });
    registerAction([this] { _stepIntervalSpinBox->setToolTip(tr("Длительность программного цикла")); });
    _runningTimeEdit->setReadOnly(true);
    _runningTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    _runningTimeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss.zzz"));
    // The upper end is the largest `int`, so the box itself puts no practical limit on the zoom.
    _zoomSpinBox->setRange(0, 2147483647);
    registerAction([this] { _zoomSpinBox->setSuffix(tr("%")); });

    _toolBars->build();
    registerAction([this] { _toolBars->retranslate(); });
    registerAction([this] { _toolBars->applyVisibility(); });

    _elementBox->setViewModeActions(makeActionGroup({_ui->actionListView, _ui->actionIconView})->actions());
    _elementBox->setIconSizeActions(makeActionGroup({_ui->actionElementBoxSmall, _ui->actionElementBoxMedium,
                                                     _ui->actionElementBoxLarge, _ui->actionElementBoxHuge})
                                        ->actions());
    makeActionGroup({_ui->actionSimDec, _ui->actionSimHex, _ui->actionSimBin, _ui->actionSimChr});

    buildStatusBar();
    registerStatusCells();
    registerEnablingCells();
    buildLanguageChoice();
    registerCheckCells();
    connectTriggers();

    _ui->actionSimEnsureVisible->setVisible(false);
    // No check has run yet, and a null message stands for no finding.
    showCheckResult(QString(), false);
    // Comes this late because settings can be applied only to parts of the window that exist
    // already.
    restoreWindowSettings();
    startUpdateCheck();
}

MainWindow::~MainWindow()
{
    // The window is the parent of these actions, but a deleted child leaves its parent, so none is
    // deleted twice.
    qDeleteAll(_recentFileActions);
    _recentFileActions.clear();
    // Released in the body, while the window's other members are all still alive, and not at some
    // point during their destruction.
    _toolBars.reset();
}

void MainWindow::buildCentralArea()
{
    _leaveBlockButton = new QToolButton;
    _leaveBlockButton->setIcon(QIcon(QStringLiteral(":/images/actions/scene/leave-block.ico")));
    connect(_leaveBlockButton, &QToolButton::clicked, this, &MainWindow::leaveBlock);
    registerAction([this] {
        _leaveBlockButton->setToolTip(QCoreApplication::translate("GraphicsScene", "Выйти из блока"));
    });
    // The button shows only where the scene has a parent, that is inside a block; the top-level
    // scene has nowhere to leave to. A drag in progress in the parent keeps the button visible but
    // disabled.
    registerAction([this] {
        GraphicsScene* const scene = _view->diagramScene();
        GraphicsScene* const parentScene = scene ? scene->parentScene() : nullptr;
        _leaveBlockButton->setVisible(parentScene != nullptr);
        _leaveBlockButton->setEnabled(parentScene && parentScene->noDragInProgress());
    });

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(_compositePathWidget);
    pathRow->addWidget(_leaveBlockButton);
    auto* column = new QVBoxLayout;
    column->addLayout(pathRow);
    column->addWidget(_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* viewPane = new QWidget;
    viewPane->setLayout(column);
    _splitter->addWidget(_elementBox);
    _splitter->addWidget(viewPane);
    // Gives the extra width to the view pane (index 1) when the window grows; the element box
    // keeps its own.
    _splitter->setStretchFactor(1, 1);
    // The layouts, the splitter and the window take over the widgets that were created without a
    // parent, so none of these needs deleting by hand.
    setCentralWidget(_splitter);
}

void MainWindow::buildStatusBar()
{
    // The braced lists below need a single element type, so the pointer to the derived class is
    // converted to its base first.
    StatusBarLabel* const checkResult = _statusCheckResult;
    for (StatusBarLabel* field : {_statusDevice, _statusConnection, _statusFirmware, _statusDiagram,
                                  _statusRom, _statusRam, checkResult, _statusOptimization})
        field->setContentsMargins(3, 0, 3, 0);
    // This list sets the order of the fields from left to right; the order of the one above has no
    // effect.
    for (StatusBarLabel* field : {_statusDevice, _statusOptimization, _statusConnection, _statusFirmware,
                                  _statusDiagram, _statusRom, _statusRam, checkResult})
        statusBar()->addWidget(field, 0);
}

// Gives each language a menu entry and a row in the combo box, both in the order of the database's
// list. `checkLanguageActions` relies on that order when it compares entry number i with language
// number i.
void MainWindow::buildLanguageChoice()
{
    QList<QLocale::Language> const languages = Database::instance()->languages();
    auto* group = new QActionGroup(this);
    for (int i = 0; i < languages.size(); ++i) {
        QLocale::Language const language = languages.at(i);
        QAction* action = _ui->menuLanguage->addAction(languageIcon(language), languageName(language));
        action->setCheckable(true);
        group->addAction(action);
        registerAction(
            [this, action, language] { action->setChecked(currentLanguage(_settings) == language); });
        enableWhen(action, [this] { return isFree(); });
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
        _languageComboBox->insertItem(_languageComboBox->count(), languageIcon(language),
                                      languageName(language));
        // One action per language: only the one whose language is current moves the box, to the
        // row it captured.
        registerAction([this, language, i] {
            if (currentLanguage(_settings) == language)
                _languageComboBox->setCurrentIndex(i);
        });
    }
    // The open list draws its rows as menu entries, which need more room than the box's own face;
    // as narrow as the box, it would cut the longer names.
    QAbstractItemView* list = _languageComboBox->view();
    // The widest row plus the frame on both sides: 140 pixels and a frame of 1 make 142.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    // With a single language there is nothing to choose, so the whole submenu is hidden.
    _ui->menuLanguage->menuAction()->setVisible(_ui->menuLanguage->actions().size() > 1);
    registerAction([this] { _languageComboBox->setEnabled(isFree()); });
    // Connected only after the rows are in: the first row inserted into an empty box changes its
    // index from -1 to 0, which would reach the slot as if the user had chosen it. The string form
    // picks the `int` version of a signal that Qt 5 overloads.
    connect(_languageComboBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(comboBoxLanguageCurrentIndexChanged(int)));
}

void MainWindow::chooseLanguage(QLocale::Language language)
{
    try {
        setLanguage(_settings, language);
    } catch (...) {
        handleCurrentException(QString());
    }
    // A click has checked the entry already, before the language was set. If setting it failed, no
    // tracked action would correct the mark, so the marks are set again from the language really
    // in use.
    checkLanguageActions();
}

void MainWindow::checkLanguageActions()
{
    QList<QLocale::Language> const languages = Database::instance()->languages();
    QLocale::Language const current = currentLanguage(_settings);
    QList<QAction*> const actions = languageActions();
    // The bounds test comes first, so an entry beyond the list of languages is unchecked and
    // nothing is read past the list's end.
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i < languages.size() && languages.at(i) == current);
}

QList<QAction*> MainWindow::languageActions() const
{
    return _ui->menuLanguage->actions();
}

StatusBarLabel* MainWindow::checkResultField() const
{
    return _statusCheckResult;
}

// An unknown name gives a null pointer. The check result field is not among the names, as it has
// its own accessor.
StatusBarLabel* MainWindow::statusField(QString const& name) const
{
    QHash<QString, StatusBarLabel*> const fields{
        {QStringLiteral("device"), _statusDevice},
        {QStringLiteral("connection"), _statusConnection},
        {QStringLiteral("firmware"), _statusFirmware},
        {QStringLiteral("diagram"), _statusDiagram},
        {QStringLiteral("rom"), _statusRom},
        {QStringLiteral("ram"), _statusRam},
        {QStringLiteral("optimization"), _statusOptimization},
    };
    return fields.value(name);
}

std::shared_ptr<Device> MainWindow::device() const
{
    return _device.get();
}

void MainWindow::setDevice(std::shared_ptr<Device> device)
{
    _device.set(std::move(device));
}

QAction* MainWindow::appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action)
{
    QAction* entry = menu->addAction(text);
    connect(entry, &QAction::triggered, this, [this, action] {
        // Runs a copy on the stack, so the function stays whole even when it deletes this menu
        // entry while it runs.
        std::function<void()> const run = action;
        try {
            run();
        } catch (...) {
            handleCurrentException(QString());
        }
    });
    return entry;
}

// Takes no exception as an argument: it is called from inside a `catch` block, while the exception
// is still the current one.
void MainWindow::handleCurrentException(QString const& context)
{
    _exceptionHandler->handleCurrentException(context);
}

QAction* MainWindow::actionCut() const
{
    return _ui->actionCut;
}

QAction* MainWindow::actionCopy() const
{
    return _ui->actionCopy;
}

QAction* MainWindow::actionDelete() const
{
    return _ui->actionDelete;
}

QAction* MainWindow::actionPaste() const
{
    return _ui->actionPaste;
}

EditingQuestions* MainWindow::editorDialogs() const
{
    return _editorDialogs.get();
}

DiagramView* MainWindow::diagramView() const
{
    return _view;
}

bool MainWindow::clipboardHasDiagram() const
{
    return ClipboardManager::instance()->hasDiagramData();
}

QByteArray MainWindow::clipboardData() const
{
    return ClipboardManager::data();
}

bool MainWindow::isElementBoxSource(QObject const* source) const
{
    // Compares addresses only and never uses the source itself, so an object from elsewhere gives
    // false.
    for (QListWidget* list : _elementBox->categoryLists()) {
        if (list == source)
            return true;
    }
    return false;
}

QListWidgetItem* MainWindow::elementBoxCurrentItem() const
{
    return _elementBox->currentItem();
}

void MainWindow::undo()
{
    try {
        _diagram->undoStack()->undo();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::redo()
{
    try {
        _diagram->undoStack()->redo();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::copy()
{
    try {
        ClipboardManager::setDiagram(_view->diagramScene()->copySelection());
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::cut()
{
    try {
        // Not through `copy`, which reports its own failure: a selection that was not copied
        // must not be deleted.
        ClipboardManager::setDiagram(_view->diagramScene()->copySelection());
        _view->diagramScene()->deleteSelection();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::paste()
{
    try {
        // The place is taken before anything is pasted, as the mouse may move while a question of
        // the editor's dialogs is open.
        QPoint const at = pastePosition();
        _view->diagramScene()->paste(clipboardData(), at.x(), at.y(), _editorDialogs.get());
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::deleteSel()
{
    try {
        _view->diagramScene()->deleteSelection();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::selectAll()
{
    try {
        _view->diagramScene()->selectAll();
    } catch (...) {
        handleCurrentException(QString());
    }
}

// The place for pasted items in whole scene units: under the mouse when it is over the view, else
// at the view's top left corner, as when the paste is chosen with the mouse on a toolbar.
QPoint MainWindow::pastePosition() const
{
    QPoint point = _view->mapFromGlobal(QCursor::pos());
    if (!QRect(QPoint(0, 0), _view->size()).contains(point))
        point = QPoint(0, 0);
    QPointF const scenePoint = _view->mapToScene(point);
    // Rounds to the nearest whole number, halves upwards on both sides of zero: 12.5 gives 13,
    // -12.5 gives -12 and -12.6 gives -13. A cast alone would cut towards zero.
    return QPoint(static_cast<int>(std::floor(scenePoint.x() + 0.5)),
                  static_cast<int>(std::floor(scenePoint.y() + 0.5)));
}

void MainWindow::find()
{
    try {
        // The dialog is made once and kept, so its text and options are there for `findNext` and
        // `findPrevious`. The signal is connected in the same branch, as connecting it on each
        // call would search several times for one click.
        if (!_dialogFind) {
            _dialogFind = new DialogFind(this);
            connect(_dialogFind, &DialogFind::find, this, [this] { searchFromDialog(); });
        }
        _dialogFind->show();
        _dialogFind->activateWindow();
        _dialogFind->focusFindText();
        _dialogFind->selectFindText();
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::searchFromDialog()
{
    // Has its own `try`, because it runs from the dialog's signal, long after the one in `find`
    // was left.
    try {
        searchScene(_dialogFind->findText(), _dialogFind->isCaseSensitive(), _dialogFind->isBackward());
    } catch (...) {
        handleCurrentException(QString());
    }
}

// Catches nothing itself: both `searchFromDialog` and `searchStep` call it inside their own `try`.
void MainWindow::searchScene(QString const& text, bool caseSensitive, bool backward)
{
    if (!_view->diagramScene()->find(text, caseSensitive, backward))
        showInformation(tr("Не удается найти \"%1\"").arg(text));
}

void MainWindow::findNext()
{
    searchStep(false);
}

void MainWindow::findPrevious()
{
    searchStep(true);
}

// The direction comes from the command and not from the dialog's own option, while the text and
// the case option are the dialog's. Without a dialog, or with an empty text, the dialog opens
// instead of a search.
void MainWindow::searchStep(bool backward)
{
    try {
        // The text can be non-empty only when the dialog exists, so the last branch may use the
        // pointer without testing it.
        QString const text = _dialogFind ? _dialogFind->findText() : QString();
        if (text.isEmpty())
            find();
        else
            searchScene(text, _dialogFind->isCaseSensitive(), backward);
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::findBlock()
{
    try {
        bool ok = false;
        // The number starts at 1, goes from 1 to 65535 and moves in steps of 1. A cancelled dialog
        // returns the starting value, so only `ok` tells it from an answer of 1.
        int const number = QInputDialog::getInt(this, tr("Найти блок"), tr("Введите номер блока"), 1, 1, 65535,
                                                1, &ok, Qt::WindowCloseButtonHint);
        if (!ok)
            return;
        GraphicsScene* const scene = _view->diagramScene();
        auto const id = static_cast<BlockIdNumber>(number);
        // Asked before `blockById`, so that the block is fetched only for a number in use.
        if (!scene->isBlockIdUsed(id)) {
            showCritical(tr("На диаграмме нет блока с номером %1").arg(number));
            return;
        }
        // Clears the selection first, so that the block found is the only one selected.
        scene->unselectAll();
        AbstractBlock* const block = scene->blockById(id);
        block->setSelectionState(true);
        block->ensureVisible(QRectF(), 50, 50);
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::abort()
{
    WiringState* const wiring = _diagram->wiringCommandHolder();
    // Only a wiring in progress is cancelled; at other times the call changes nothing.
    if (wiring->isActive())
        wiring->cancel();
}

// The group is exclusive by Qt's default: checking one of its actions unchecks the others. The
// window owns it, so a caller may ignore the result.
QActionGroup* MainWindow::makeActionGroup(QList<QAction*> const& actions)
{
    auto* group = new QActionGroup(this);
    for (QAction* action : actions)
        group->addAction(action);
    return group;
}

// The window's own `CellDependentData` keeps the actions, which is why they may capture `this`.
CellDependentData::Record* MainWindow::registerAction(std::function<void()> const& action)
{
    return _cellDependentData.registerAction(action, true);
}

// The condition is evaluated again only when a tracked value it read changes; state it reads in
// another way does not update the action.
void MainWindow::enableWhen(QAction* action, std::function<bool()> condition)
{
    registerAction([action, condition] { action->setEnabled(condition()); });
}

void MainWindow::startUpdateCheck()
{
    if (!UpdateCheck::isDue(*_settings))
        return;
    // The window is the check's context: a window closed before the answer hears nothing of it.
    UpdateCheck::start(this, [this](UpdateCheck::Result const& result) {
        // A failed check stores no date, so it does not count as done.
        if (result.failed)
            return;
        // Stored whether or not a newer version was found, and before the user is told of one.
        UpdateCheck::storeCheckDate(*_settings);
        if (result.newer)
            showNewVersion(result.version, result.url);
    });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Decides by the format alone; whether the list holds a local file is seen only at the drop.
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QList<QUrl> const urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first of several dropped files is used. A web address has no local path, gives an
    // empty string here and is ignored.
    QString const path = urls.first().toLocalFile();
    if (path.isEmpty())
        return;
    // A ".kfb" file, in upper or lower case, is inserted at the drop position, which Qt gives in
    // the window's coordinates; another file is opened by its path.
    if (path.endsWith(QStringLiteral(".kfb"), Qt::CaseInsensitive))
        _fileLogic->insertKfbFile(path, event->pos());
    else
        _fileLogic->openPath(path);
}

// Qt calls this for a right click on a toolbar. Its default menu would offer to show or hide each
// bar; this one has two of the form's actions instead, which belong to the form's side and outlive
// the menu.
QMenu* MainWindow::createPopupMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(_ui->actionLockToolbars);
    menu->addAction(_ui->actionEditToolBars);
    return menu;
}
