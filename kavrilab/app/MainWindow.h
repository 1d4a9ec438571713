#pragma once

#include "cells/CellDependentData.h"
#include "cells/ValueCell.h"

#include "editor/EditorWindow.h"
#include "settings/Settings.h"

#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class CheckResultField;
class CompositePathWidget;
class Device;
class Diagram;
class DiagramCheckAbstract;
class DialogDifferentComposites;
class DialogFind;
class EditorDialogs;
class ElementBoxWidget;
class GraphicsView;
class HelpManualActions;
class MainWindowExceptionHandler;
class MainWindowFileLogic;
class MainWindowToolBars;
class QActionGroup;
class QComboBox;
class QProgressDialog;
class QSpinBox;
class QSplitter;
class QTimeEdit;
class QToolButton;
class StatusBarLabel;
class ZoomSpinBox;
struct MainWindowForm;

// The environment's one top-level window. It owns the open diagram, the view with the path bar and
// the element box, the connected controller, the form with every action and menu, the tool bars
// and the status fields. The enabled, checked and visible states of the actions, the status
// texts and the title are action cells registered once, at construction: commands change the
// model, and the window follows on the next update pass.
class MainWindow : public QMainWindow, public EditorWindow {
    Q_OBJECT

public:
    class Exception : public std::exception {
    public:
        char const* what() const noexcept override { return "main window error"; }
    };

    MainWindow(Settings* settings, QWidget* parent);
    ~MainWindow() override;

    Settings* settings() const { return _settings; }
    MainWindowFileLogic* fileLogic() const { return _fileLogic.get(); }
    Diagram* diagram() const { return _diagram.get(); }
    GraphicsView* view() const { return _view; }
    MainWindowForm* form() const { return _ui.get(); }
    MainWindowToolBars* toolBars() const { return _toolBars.get(); }
    ElementBoxWidget* elementBox() const { return _elementBox; }
    QSplitter* splitter() const { return _splitter; }
    QComboBox* languageComboBox() const { return _languageComboBox; }
    ZoomSpinBox* zoomSpinBox() const { return _zoomSpinBox; }
    QSpinBox* stepIntervalSpinBox() const { return _stepIntervalSpinBox; }
    QTimeEdit* runningTimeEdit() const { return _runningTimeEdit; }
    QToolButton* leaveBlockButton() const { return _leaveBlockButton; }
    QAction* abortAction() const { return _abortAction; }
    QList<QAction*> const& recentFileActions() const { return _recentFileActions; }
    QList<QAction*> languageActions() const;

    // The status fields by their names ("device", "connection", "firmware", "diagram", "rom",
    // "ram", "optimization") and the check-result field.
    StatusBarLabel* statusField(QString const& name) const;
    StatusBarLabel* checkResultField() const;

    // The connected controller, or the unconnected one; a tracked read.
    std::shared_ptr<Device> device() const;
    void setDevice(std::shared_ptr<Device> device);

    // EditorWindow
    QAction* appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action) override;
    void handleCurrentException(QString const& context) override;
    QAction* actionCut() const override;
    QAction* actionCopy() const override;
    QAction* actionDelete() const override;
    QAction* actionPaste() const;
    DiagramView* diagramView() const override;
    RegisterConstantChooser* registerConstantChooser() const override
    {
        return _registerConstantChooser.get();
    }
    EditingQuestions* editorDialogs() const override;
    bool clipboardHasDiagram() const override;
    QByteArray clipboardData() const override;
    bool isElementBoxSource(QObject const* source) const override;
    QListWidgetItem* elementBoxCurrentItem() const override;
    void showDifferentComposites(QList<Composite*> const& composites) override;

    QActionGroup* makeActionGroup(QList<QAction*> const& actions);
    CellDependentData::Record* registerAction(std::function<void()> const& action);

    // The state conditions of the action rules; tracked reads.
    bool isIdle() const;
    bool hasSimulation() const;
    bool isFree() const;
    bool isSimulationRunning() const;
    bool canEditScene() const;

    // Title, version and about box.
    static QString applicationTitle();
    static QString version();
    // The about box's heading, version and program path, one line each.
    static QStringList aboutLines();
    static void showAbout(QWidget* parent);
    static QString languageName(QLocale::Language language);
    static QIcon languageIcon(QLocale::Language language);
    // The window title for the diagram's file path (empty for an untitled diagram).
    static QString windowTitleFor(QString const& filePath);
    void showReleaseNotes();
    // Offers the download of a newer version; the check frequency is stored only when accepted.
    void showNewVersion(QString const& version, QString const& url);
    // Shows the finding of a diagram check in the status bar's check-result field; a null text
    // hides the field.
    void showCheckResult(QString const& text, bool error);
    // The same for the check that failed, which the field runs again to tell its finding in a new
    // language.
    void showCheckResult(std::shared_ptr<DiagramCheckAbstract> const& failed, bool error);
    // Runs the diagram's error checks, then its warning checks, and stops at the first finding,
    // which is shown in the check-result field and in a box under `context`. A warning asks whether
    // to go on unless `reportOnly`. True when the action may go on.
    bool runDiagramChecks(QString const& context, bool reportOnly);

    // Messages, questions and the progress dialog; every box is modal over the window and titled
    // with the application title.
    void showStatusMessage(QString const& text);
    void showCritical(QString const& text);
    void showCriticalLines(QStringList const& lines);
    void showWarning(QString const& text);
    void showInformation(QString const& text);
    QMessageBox::StandardButton askQuestion(QString const& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
    bool askYesNo(QString const& text);
    bool askOnce(QString const& text, Settings::Cell<bool>& answered);
    // Whether to write a diagram to a controller whose system software may not fit it.
    bool askWriteWithOldFirmware();
    // The system-software file dialog, starting at `path`, which takes the answer (empty when
    // cancelled); true when a file was chosen.
    bool chooseFirmwareFile(QString& path);
    // The progress label of a diagram write.
    QString diagramWriteTitle() const;
    static std::unique_ptr<QProgressDialog> createProgressDialog(QWidget* parent);
    static QMessageBox::StandardButton questionBox(QWidget* parent, QString const& title, QString const& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton,
                                                   bool* dontAskAgain);
    static bool askDontAskAgain(Settings::Cell<bool>& answered, QMessageBox::StandardButton acceptButton,
                                QWidget* parent, QString const& title, QString const& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton);

    // Window state and closing.
    void saveWindowSettings();
    void restoreWindowSettings();
    void saveScreenshot();
    bool askScreenshotPath(QString& path);
    void exportToPng(QString const& path);
    void openRecentFile(int index);
    void leaveBlock();

    // The edit commands, on the scene the view shows; each reports its failures through the
    // exception handler, so that none reaches the event loop.
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();
    void deleteSel();
    void selectAll();
    void find();
    void findNext();
    void findPrevious();
    void findBlock();
    void abort();
    // Where pasted contents go: the scene point under the mouse, or that of the view's top left
    // corner when the mouse is outside the view.
    QPoint pastePosition() const;

    // The context menu of the tool-bar area: only the lock and the tool-bar editor.
    QMenu* createPopupMenu() override;

public slots:
    void actionLockToolbarsTriggered();
    void adjustSceneFrame();
    void canMonitor();
    void dialogSceneSize();
    void makeSfx();
    void renumberBlocks();
    void checkDiagram();
    void dialogSettings();
    void restoreDefaultSettings();
    void checkForUpdates();
    void about();
    void zoomEditingFinished();
    void comboBoxLanguageCurrentIndexChanged(int index);

    // The device commands.
    void connectDevice();
    void disconnectDevice();
    void startDevice();
    void showDeviceInfo();
    void writeFirmware();
    void eraseFirmware();
    void writeDiagram();
    void eraseDiagram();
    // Asks whether the connected controller is still there, and again every second while it is.
    void checkDeviceConnectionStatus();

    // The simulator commands; the steps and cycles then show where the simulation stopped.
    void actionSimulatorTriggered();
    void simulatorStart();
    void simulatorPause();
    void simulatorReset();
    void simulatorStepInto();
    void simulatorStepOver();
    void simulatorLoop();
    void actionSimRealtimeTriggered();
    void actionSimEnsureVisibleTriggered();
    void simStepIntervalEditingFinished();
    // With the ensure-visible option on, shows the level and the element where the last step or
    // run stopped.
    void revealLastEvaluated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Only the first dropped file counts: a composite-block file is inserted at the drop point,
    // any other file is opened as the diagram.
    void dropEvent(QDropEvent* event) override;

private:
    void buildCentralArea();
    void buildStatusBar();
    void buildLanguageChoice();
    void registerFormCells();
    void registerStatusCells();
    void registerEnablingCells();
    void registerCheckCells();
    void connectTriggers();
    void connectSimulatorTriggers();
    void connectDeviceTriggers();
    // The connected controller's diagram, an unknown one counted as absent.
    bool deviceHasDiagram() const;
    QString connectionStatusText() const;
    QString diagramStatusText() const;
    // Asks before system software is overwritten; true without asking when there is none.
    bool confirmFirmwareOverwrite();
    // Whether the write ran to its end.
    bool writeDiagramToDevice(std::function<bool(int)> const& progress);
    // Runs `write` under the progress dialog labelled `label` and gives back what it answered; none
    // when the dialog stopped it, after `partialText` where the controller holds part of the write.
    std::optional<bool> writeWithProgress(QString const& label,
                                          std::function<bool(std::function<bool(int)> const&)> const& write,
                                          QString const& partialText);
    // Inside a catch clause of a device command: the box of the failure, with the serial port the
    // controller is reached on and the file the library could not read, where there are such.
    void reportDeviceFailure(QString const& context, std::optional<int> port,
                             QString const& file = QString());
    void startUpdateCheck();
    void chooseLanguage(QLocale::Language language);
    void checkLanguageActions();
    void checkSimValueActions();
    void checkElementBoxViewActions();
    void checkElementBoxSizeActions();
    void enableWhen(QAction* action, std::function<bool()> condition);
    void searchScene(QString const& text, bool caseSensitive, bool backward);
    void searchFromDialog();
    // One search step with the dialog's text, or the dialog when there is none yet.
    void searchStep(bool backward);

    Settings* const _settings;
    std::unique_ptr<MainWindowFileLogic> _fileLogic;
    std::unique_ptr<HelpManualActions> _helpManualActions;
    std::unique_ptr<MainWindowExceptionHandler> _exceptionHandler;
    CellDependentData _cellDependentData;
    std::unique_ptr<MainWindowForm> _ui;
    GraphicsView* _view;
    CompositePathWidget* _compositePathWidget;
    std::unique_ptr<EditorDialogs> _editorDialogs;
    std::unique_ptr<Diagram> _diagram;
    std::unique_ptr<RegisterConstantChooser> _registerConstantChooser;
    Cells::ValueCell<std::shared_ptr<Device>> _device;
    QAction* _abortAction;
    ElementBoxWidget* _elementBox;
    QSplitter* _splitter;
    QSpinBox* _stepIntervalSpinBox;
    QTimeEdit* _runningTimeEdit;
    ZoomSpinBox* _zoomSpinBox;
    QComboBox* _languageComboBox;
    QList<QAction*> _recentFileActions;
    StatusBarLabel* _statusDevice;
    StatusBarLabel* _statusConnection;
    StatusBarLabel* _statusFirmware;
    StatusBarLabel* _statusDiagram;
    StatusBarLabel* _statusRom;
    StatusBarLabel* _statusRam;
    StatusBarLabel* _statusOptimization;
    CheckResultField* _statusCheckResult;
    DialogDifferentComposites* _dialogDifferentComposites = nullptr;
    DialogFind* _dialogFind = nullptr;
    std::unique_ptr<MainWindowToolBars> _toolBars;
    QToolButton* _leaveBlockButton = nullptr;
};
