/*
 * Builds the window's widgets and carries out the commands that the menus, keys and buttons
 * trigger. The constructor creates the table, the log pane and the command line, hands the first
 * two to CanMon, and then restores the stored layout and font. User input reaches CanMon through
 * signal handlers that look up canMon when they fire, so they can be connected before it exists.
 * On closing, saveState() writes back what restoreLayout() and initialiseFont() read at the start,
 * under the same keys.
 */
#include "MainWindowImpl.h"

#include "MainWindowSettings.h"
#include "MainWindowTable.h"
#include "MainWindowTextEdit.h"
#include "SettingsFile.h"
#include "StatusBarLabel.h"

#include "diagnostics/DiagnosticLines.h"
#include "filesave/FileSave.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kCommandHistory = 32;
constexpr int kInitialPaneWeight = 100;
constexpr char const* kStatusIconPattern = ":/images/status-bar/%1.ico";
char const* const kFontPointSizeKey = "MainWindow/FontPointSize";
char const* const kWindowStateKey = "MainWindow/State";
char const* const kGeometryKey = "MainWindow/Geometry";
char const* const kSplitterStateKey = "MainWindow/SplitterState";
char const* const kHeaderStateKey = "MainWindow/TableHeaderState3";

// The position of a label is its column number, so the order must match the constants in
// GridRow.cpp. The blank label heads the check box column; with ID, eight bytes, ASCII, three
// registers, four words, Chr, Count and Period that makes 21, the value of GridRow::kColumns.
QStringList tableHeaderLabels()
{
    QStringList labels{QString()};
    labels << MainWindow::tr("ID");
    for (int k = 0; k < 8; ++k)
        labels << MainWindow::tr("D%1").arg(k);
    labels << MainWindow::tr("ASCII") << MainWindow::tr("IDH") << MainWindow::tr("IDL")
           << MainWindow::tr("ERL") << MainWindow::tr("D1:D0") << MainWindow::tr("D3:D2")
           << MainWindow::tr("D5:D4") << MainWindow::tr("D7:D6") << MainWindow::tr("Chr")
           << MainWindow::tr("Count") << MainWindow::tr("Period");
    return labels;
}

} // namespace

// The order of the calls matters. buildCentralWidget() puts the table into the splitter, and
// buildMenus() connects actions to the table and the log pane, so both must exist by then. CanMon
// takes the same two widgets. restoreLayout() needs the tool bar in place to restore its position,
// and initialiseFont() comes after CanMon because setFont() passes the font on to it.
MainWindow::Impl::Impl(MainWindow* window)
    : window(window)
    , settings(std::make_unique<Settings>())
    , chooseSaveFile([](QWidget* parent, QString const& startPath) {
        return QFileDialog::getSaveFileName(parent, MainWindow::tr("Save"), startPath,
                                            MainWindow::tr("Text Documents (*.txt)"));
    })
{
    window->setWindowTitle(MainWindow::title());
    window->resize(600, 400);
    settings->load();
    buildTable();
    buildCentralWidget();
    buildMenus();
    buildStatusBar();
    canMon = std::make_unique<CanMon>(table, textEdit);
    registerActions();
    restoreLayout();
    initialiseFont();
}

// Defaulted here, where Settings is a complete type; the header only declares it.
MainWindow::Impl::~Impl() = default;

void MainWindow::Impl::buildTable()
{
    table = new Table(window);
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setAlternatingRowColors(true);
    table->setUniformRowHeights(true);
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setAllColumnsShowFocus(true);
    table->viewport()->setAttribute(Qt::WA_StaticContents);
    table->viewport()->setAttribute(Qt::WA_MacShowFocusRect, false);
    table->setHeaderLabels(tableHeaderLabels());
    // Columns start as wide as an extended identifier, not the header's default of 100 pixels
    // that pushes Count and Period out of a first-run window.
    table->header()->setDefaultSectionSize(
        table->fontMetrics().horizontalAdvance(QStringLiteral("18FEF100r")) + 16);
    table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->header()->setStretchLastSection(false);
    table->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QObject::connect(table, &QTreeWidget::itemClicked, window, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            canMon->toggle({item});
    });
    // The test for column 0 matters: GridRow::display() writes the other columns too, and the
    // table emits itemChanged for those changes as well.
    QObject::connect(table, &QTreeWidget::itemChanged, window, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            canMon->itemChanged(item);
    });

    // With this policy the context menu consists of the table's own actions, in the order in which
    // they are added below.
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    addTableAction(MainWindow::tr("Copy"), [this] { copyTable(); });
    addTableAction(MainWindow::tr("Toggle"), [this] { toggleSelected(); });
    addTableAction(MainWindow::tr("Uncheck"), [this] { uncheckSelected(); });
    addTableAction(MainWindow::tr("Columns To Contents"), [this] {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                table->resizeColumnToContents(column);
        }
    });
    addTableAction(MainWindow::tr("Clear"), [this] { canMon->clear(); });

    // Each handler returns false without acting when the key is not its own, and true once it has
    // done its work. They call the same methods as the context menu, so key and menu entry cannot
    // drift apart.
    table->keyHandlers.push_back([this](QKeyEvent* event) {
        if (!event->matches(QKeySequence::Copy))
            return false;
        copyTable();
        return true;
    });
    table->keyHandlers.push_back([this](QKeyEvent* event) {
        if (!event->matches(QKeySequence::Delete))
            return false;
        uncheckSelected();
        return true;
    });
    table->keyHandlers.push_back([this](QKeyEvent* event) {
        if (event->key() != Qt::Key_Space)
            return false;
        toggleSelected();
        return true;
    });
}

void MainWindow::Impl::buildCentralWidget()
{
    textEdit = new TextEdit(window);
    textEdit->setReadOnly(true);
    textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    splitter = new QSplitter(Qt::Vertical, window);
    splitter->addWidget(table);
    splitter->addWidget(textEdit);
    splitter->setStretchFactor(0, 1);
    // Until a layout of the user's own is restored, the frame table, the main view, gets two
    // thirds of the height rather than what the log pane's size hint would leave it.
    splitter->setSizes({2 * kInitialPaneWeight, kInitialPaneWeight});

    // Agrees with the Command Line menu action, which starts out checked; its handler is connected
    // after that and so does not report the initial state.
    commandLineShown.set(true);
    commandLine = new QComboBox(window);
    commandLine->setEditable(true);
    commandLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Removes the editable box's built-in completer, which would otherwise extend a typed command
    // to match an earlier one.
    commandLine->setCompleter(nullptr);
    // The handler keeps the history itself: no entry is added by the box on Return.
    commandLine->setInsertPolicy(QComboBox::NoInsert);
    runButton = new QPushButton(MainWindow::tr("Run"), window);
    abortButton = new QPushButton(MainWindow::tr("Abort"), window);
    QObject::connect(commandLine->lineEdit(), &QLineEdit::returnPressed, window,
                     [this] { runCommandLine(); });
    QObject::connect(runButton, &QPushButton::clicked, window, [this] { runCommandLine(); });
    QObject::connect(abortButton, &QPushButton::clicked, window, [this] { canMon->stopRunFrame(); });

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(splitter);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(commandLine);
    commandRow->addWidget(runButton);
    commandRow->addWidget(abortButton);
    layout->addLayout(commandRow);
    window->setCentralWidget(central);
}

void MainWindow::Impl::buildStatusBar()
{
    // A status bar lets the window be narrower than its fields, which then lose the end of their
    // texts ("CAN 2.0 250 kbit/s Listen O"); here the window is kept as wide as the fields need,
    // and grows with them.
    window->statusBar()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    modeField = addStatusField("mode", MainWindow::tr("Mode"));
    connectionField = addStatusField("connection", MainWindow::tr("Connection"));
    busField = addStatusField("bus", MainWindow::tr("CAN/LIN"));
    usbField = addStatusField("usb", MainWindow::tr("USB"));
    filterField = addStatusField("filter", MainWindow::tr("Filter"));
    receivedField = addStatusField("rx", MainWindow::tr("Count RX"));
    sentField = addStatusField("tx", MainWindow::tr("Count TX"));
    rateField = addStatusField("baudrate", MainWindow::tr("CUI"));
}

// The icon name does double duty: "bus" selects :/images/status-bar/bus.ico and also becomes the
// field's object name.
StatusBarLabel* MainWindow::Impl::addStatusField(char const* icon, QString const& tooltip)
{
    auto* field =
        new StatusBarLabel(QIcon(QString::fromLatin1(kStatusIconPattern).arg(QLatin1String(icon))), window);
    field->setObjectName(QLatin1String(icon));
    field->setToolTip(tooltip);
    window->statusBar()->addWidget(field, 0);
    return field;
}

// The action belongs to the table and thereby joins its context menu; the window as the
// connection's context ends the connection when the window goes.
QAction* MainWindow::Impl::addTableAction(QString const& text, std::function<void()> const& effect)
{
    auto* action = new QAction(text, table);
    table->addAction(action);
    QObject::connect(action, &QAction::triggered, window, effect);
    return action;
}

// On a first run the values are missing and the empty byte arrays are rejected by the restore
// calls, which leaves the layout as built. The 0 is the state version and must equal the one
// passed to saveState(), or Qt refuses the stored state.
void MainWindow::Impl::restoreLayout()
{
    QSettings store;
    window->restoreState(store.value(kWindowStateKey).toByteArray(), 0);
    window->restoreGeometry(store.value(kGeometryKey).toByteArray());
    splitter->restoreState(store.value(kSplitterStateKey).toByteArray());
    table->header()->restoreState(store.value(kHeaderStateKey).toByteArray());
}

// The pane's default size becomes the lower limit for zooming. With a default of 9, a stored 12 is
// applied, while a stored 0 or the -1 for a missing value fails the comparison and leaves 9.
void MainWindow::Impl::initialiseFont()
{
    QFont font = textEdit->document()->defaultFont();
    fontPointSizeMin = font.pointSizeF();
    qCDebug(diagnosticLines) << "impl->fontPointSizeMin" << fontPointSizeMin;
    font.setFamily(QStringLiteral("Courier New"));
    // Where that family is not installed, the log's tab columns still line up.
    font.setStyleHint(QFont::TypeWriter);
    int stored = QSettings().value(kFontPointSizeKey, -1).toInt();
    if (stored > fontPointSizeMin)
        font.setPointSize(stored);
    setFont(font);
    // setFont() has just set the flag; clearing it means that a size is stored on closing only
    // after a zoom.
    fontChanged = false;
}

// Gathers the values in one SettingsFile and writes them together, so a failure is reported by one
// box.
void MainWindow::Impl::saveState()
{
    SettingsFile file;
    settings->save(file);
    file.setValue(kWindowStateKey, window->saveState(0));
    file.setValue(kGeometryKey, window->saveGeometry());
    file.setValue(kSplitterStateKey, splitter->saveState());
    file.setValue(kHeaderStateKey, table->header()->saveState());
    if (fontChanged) {
        QFont font = textEdit->document()->defaultFont();
        // At the minimum a 0 is stored instead of the size, which initialiseFont() takes as "keep
        // the default", whatever the default is at the next start.
        file.setValue(kFontPointSizeKey, font.pointSizeF() > fontPointSizeMin ? font.pointSize() : 0);
    }
    writeSettings(
        file, window,
        MainWindow::tr("The settings could not be saved: the changes to the settings made in this session "
                       "are lost."));
}

bool MainWindow::Impl::writeSettings(SettingsFile const& file, QWidget* parent, QString const& lost)
{
    try {
        file.write();
    } catch (FileSave::Exception const& failed) {
        // The line saying what is lost comes first, then the lines describing the failed file.
        QStringList const lines = QStringList{lost} + failed.fileFailure().lines();
        QMessageBox::warning(parent, parent->windowTitle(), lines.join(QLatin1Char('\n')), QMessageBox::Ok);
        return false;
    }
    return true;
}

// Applies a font to the log pane and to CanMon, which must already exist. Tab stops are set in
// pixels, so they have to be measured again for each font, or the log's columns would not scale
// with the text.
void MainWindow::Impl::setFont(QFont const& font)
{
    textEdit->document()->setDefaultFont(font);
    qreal tabWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("      "));
    textEdit->setTabStopDistance(tabWidth);
    canMon->setFont(font);
    fontChanged = true;
    qCDebug(diagnosticLines) << "setFont()" << font << tabWidth;
}

// Works in whole points but returns to the exact default at the lower end. With a minimum of 8.25,
// zooming in gives 8 + 1 = 9; zooming out again gives 8, which is not above 8.25, so 8.25 itself
// is set.
void MainWindow::Impl::zoom(int delta)
{
    QFont font = textEdit->document()->defaultFont();
    int size = font.pointSize() + delta;
    if (size > fontPointSizeMin)
        font.setPointSize(size);
    else
        font.setPointSizeF(fontPointSizeMin);
    setFont(font);
}

// Puts the selected rows on the clipboard as tab-separated lines, visible columns only. Column 0
// has a check box but no text, so a row that includes it starts with a tab. With nothing selected
// the clipboard receives an empty text.
void MainWindow::Impl::copyTable()
{
    QStringList rows;
    for (QTreeWidgetItem* item : table->selectedItems()) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                cells << item->text(column);
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}

void MainWindow::Impl::toggleSelected()
{
    canMon->toggle(table->selectedItems());
}

void MainWindow::Impl::uncheckSelected()
{
    canMon->uncheck(table->selectedItems());
}

void MainWindow::Impl::runCommandLine()
{
    // Return in the edit field arrives here even while the Run button is disabled, so the button's
    // state is checked for both ways in.
    if (!runButton->isEnabled())
        return;
    // Taken before the loop, since removing the current entry changes the text in the box.
    QString text = commandLine->currentText();
    // Removes earlier copies of the command. After a removal the next entry moves to index i, so i
    // advances only when nothing was removed. Running C with the history A, B, C gives C, A, B.
    for (int i = 0; i < commandLine->count();) {
        if (commandLine->itemText(i) == text)
            commandLine->removeItem(i);
        else
            ++i;
    }
    commandLine->insertItem(0, text);
    // Drops entries from index 32 on, the oldest, so that 32 remain.
    while (commandLine->count() > kCommandHistory)
        commandLine->removeItem(kCommandHistory);
    commandLine->setCurrentIndex(0);
    QString refusal;
    if (canMon->runCommand(text, &refusal)) {
        // Empties the edit field after an accepted command; a refused one stays there to be
        // corrected, and both stay in the history.
        commandLine->setCurrentIndex(-1);
        return;
    }
    QMessageBox::critical(window, MainWindow::tr("Run"),
                          MainWindow::tr("Failed to parse command.") + '\n' + refusal, QMessageBox::Ok);
}

// A cancelled question or a failed save leaves the capture unstarted. The second argument of
// start() depends on the bus: automatic baud rate for LIN, listen-only for CAN.
void MainWindow::Impl::startCapture()
{
    if (!confirmLogSaved(window))
        return;
    if (settings->isLin())
        canMon->start(settings->rateLin.get(), settings->autoBaud.get());
    else
        canMon->start(settings->rateCan.get(), settings->listenOnly.get());
}
