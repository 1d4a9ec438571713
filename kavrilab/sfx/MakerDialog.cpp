/*
 * Runs the dialog that edits the uploader's parameter tables, exchanges them with text files and
 * builds the uploader. The MakerInput passed in carries the state between openings: loadSettings
 * copies it into the widgets during construction, and saveSettings copies the widgets back when
 * the dialog finishes. It may be null, and then nothing is restored or remembered. A build
 * collects its parameters from the widgets and the input, asks for the output path, writes the
 * tables to a temporary file and calls make, turning each exception into a message for the user.
 */
#include "MakerDialog.h"

#include "SfxExceptions.h"

#include "diagnostics/DiagnosticLines.h"
#include "filedialog/FileDialog.h"
#include "filefailure/FileFailure.h"
#include "filefailure/FileFailureCarrier.h"
#include "filefailure/InputFileRead.h"
#include "filesave/FileSave.h"
#include "settings/ParametersText.h"

#include "ui_MakerDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

namespace Sfx {

// The order matters. The properties are created and shown before any signal is connected, so this
// first filling does not run the update slots; the settings are loaded afterwards, so the changes
// they make to the widgets do reach them. The date is added last, and only if the loaded settings
// left the comment empty.
MakerDialog::MakerDialog(MakerInput* input, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::MakerDialog)
    , input(input)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    createProperties();
    showCurrentProperty();
    connectSignals();
    // QDialog emits finished for an accepted and for a rejected dialog alike, so the Close button,
    // which calls reject, saves the settings too.
    connect(this, &QDialog::finished, this, &MakerDialog::saveSettings);
    loadSettings();
    if (ui->commentTextEdit->toPlainText().isEmpty())
        ui->commentTextEdit->append(
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
}

MakerDialog::~MakerDialog()
{
    // The dialog owns the properties and the values they point to, and neither is freed by Qt's
    // parent mechanism. The values have to go first, because they are reached through their
    // property.
    for (Property* property : properties) {
        qDeleteAll(property->values);
        delete property;
    }
    delete ui;
}

void MakerDialog::connectSignals()
{
    connect(ui->kvxToolButton, &QToolButton::clicked, this, &MakerDialog::chooseKvxFile);
    connect(ui->tableListWidget, &QListWidget::currentRowChanged, this, &MakerDialog::showCurrentProperty);
    connect(ui->propertyGroupBox, &QGroupBox::toggled, this, &MakerDialog::updateCurrentPropertyEnabled);
    connect(ui->nameLineEdit, &QLineEdit::textChanged, this, &MakerDialog::updateCurrentPropertyName);
    // QOverload picks the signal that carries the index, for Qt versions in which the combo box
    // also has one of the same name carrying the text.
    connect(ui->propertyTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MakerDialog::updateCurrentPropertyType);
    connect(ui->addLinePushButton, &QPushButton::clicked, this, &MakerDialog::addCurrentPropertyValue);
    connect(ui->changeLinePushButton, &QPushButton::clicked, this, &MakerDialog::editCurrentPropertyValue);
    connect(ui->tableWidget, &QTreeWidget::itemDoubleClicked, this, &MakerDialog::editCurrentPropertyValue);
    connect(ui->deleteLinePushButton, &QPushButton::clicked, this,
            &MakerDialog::deleteCurrentPropertySelection);
    connect(ui->upPushButton, &QPushButton::clicked, this, &MakerDialog::raiseCurrentPropertyValue);
    connect(ui->downPushButton, &QPushButton::clicked, this, &MakerDialog::lowerCurrentPropertyValue);
    connect(ui->sortPushButton, &QPushButton::clicked, this, &MakerDialog::sortCurrentPropertyValues);
    connect(ui->tableWidget, &QTreeWidget::currentItemChanged, this,
            &MakerDialog::updatePropertyTableButtons);
    connect(ui->exportPushButton, &QPushButton::clicked, this, &MakerDialog::exportTables);
    connect(ui->importPushButton, &QPushButton::clicked, this, &MakerDialog::importTables);
    connect(ui->clearAllPushButton, &QPushButton::clicked, this, &MakerDialog::clearAllClicked);
    connect(ui->makePushButton, &QPushButton::clicked, this, &MakerDialog::makeSfx);
    connect(ui->closePushButton, &QPushButton::clicked, this, &QDialog::reject);
}

void MakerDialog::setDeviceNames(QList<QPair<quint16, QString>> const& names)
{
    deviceNames.clear();
    // The old names are cleared first, so the list replaces them as a whole; if a number occurs
    // twice, its last name stays.
    for (auto const& [number, name] : names)
        deviceNames.insert(number, name);
}

QString MakerDialog::deviceName(int deviceType) const
{
    auto const found = deviceNames.constFind(static_cast<quint16>(deviceType));
    return found != deviceNames.constEnd() ? *found : tr("Неизвестное устройство");
}

MakeParameters MakerDialog::makeParameters() const
{
    // Fills in only what the widgets and the stub path give; makeSfx adds the diagram, the output
    // path and the parameters file before it calls make.
    MakeParameters parameters;
    if (input)
        parameters.stub = input->stub;
    QString const kvx = pathFromLineEdit(ui->kvxLineEdit);
    // An empty field stays empty, so that the library reports the missing file.
    parameters.kvx = kvx.isEmpty() ? kvx : QFileInfo(kvx).absoluteFilePath();
    parameters.optimise = ui->checkBoxDiagramOptimization->isChecked();
    return parameters;
}

void MakerDialog::chooseKvxFile()
{
    QString const path = FileDialog::openFileName(
        this, tr("Файл *.kvx"), pathFromLineEdit(ui->kvxLineEdit), tr("Системное ПО Vazir (*.kvx)"));
    if (path.isEmpty())
        return;
    QFileInfo const file(path);
    setLineEditPath(ui->kvxLineEdit, file.absoluteFilePath());
    // Appends rather than replaces, so choosing two files one after the other leaves both names in
    // the comment, each on its own line.
    ui->commentTextEdit->append(file.fileName());
}

void MakerDialog::loadSettings()
{
    if (!input)
        return;
    ui->checkBoxDiagramOptimization->setChecked(input->optimise);
    setLineEditPath(ui->kvxLineEdit, input->kvx);
    outputPath = input->sfx;
    ui->propertiesSplitter->restoreState(input->splitterState);
    setPropertiesJson(input->properties);
}

void MakerDialog::saveSettings()
{
    // Mirrors loadSettings, so a field added to one belongs in the other as well. The export and
    // import folder is missing here because exportTables and importTables store it in the input at
    // once.
    if (!input)
        return;
    input->optimise = ui->checkBoxDiagramOptimization->isChecked();
    input->kvx = pathFromLineEdit(ui->kvxLineEdit);
    input->sfx = outputPath;
    input->splitterState = ui->propertiesSplitter->saveState();
    input->properties = propertiesJson();
}

void MakerDialog::showMakeError(QString const& text)
{
    QMessageBox::critical(this, tr("Создать SFX"), text, QMessageBox::Ok);
}

// Override cursors form a stack, and each one set here has to be restored on every way out. The
// wait cursor lies at the bottom for the whole build, and an arrow is put on top while the file
// dialog is open. arrowCursor tells the error path whether one or two have to be taken off.
void MakerDialog::makeSfx()
{
    QString const failed = tr("Во время создания SFX произошла ошибка.");
    QStringList error;
    bool arrowCursor = false;
    MakeParameters parameters = makeParameters();
    parameters.kfd = input ? input->kfd : QString();
    // Tested before the first cursor is set, so this return has none to restore.
    if (parameters.kvx.isEmpty()) {
        showMakeError(failed + tr("\nНе выбран файл системного ПО."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Handlers are tried from the top, so the general ones must stay at the end: placed earlier,
    // the one for Exception would also take the types derived from it, and their particular
    // messages would be lost.
    try {
        // The device type is read before the output path is asked for, because the file dialog's
        // title shows the device. A kvx file that cannot be read therefore fails before the user
        // has to choose a name.
        QString const device = deviceName(deviceTypeOfKvxFile(parameters.kvx));
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        arrowCursor = true;
        QString const chosen = FileDialog::saveFileName(this, tr("Сохранить SFX файл (%1)").arg(device),
                                                            outputPath, tr("Исполняемый файл SFX (*.exe)"));
        QApplication::restoreOverrideCursor();
        arrowCursor = false;
        if (chosen.isEmpty()) {
            // The arrow is already gone at this point, so this takes off the wait cursor.
            // Cancelling shows no message.
            QApplication::restoreOverrideCursor();
            return;
        }
        parameters.sfx = QFileInfo(chosen).absoluteFilePath();
        // The pointer has to live until make returns, since by default a QTemporaryFile deletes
        // its file when it is destroyed and make is given only the name.
        std::unique_ptr<QTemporaryFile> const text = writeParametersFile();
        parameters.parameters = text->fileName();
        make(parameters);
        // Remembered only after a successful build, so a failed one leaves the earlier path as the
        // next suggestion and as the one saveSettings stores.
        outputPath = parameters.sfx;
        QApplication::restoreOverrideCursor();
        QMessageBox::information(this, tr("Создать SFX"),
                                 tr("Файл SFX успешно создан.\nТип устройства: %1").arg(device),
                                 QMessageBox::Ok);
        return;
    } catch (ExceptionWrongKfdDeviceType const&) {
        error << failed + tr("\nФайл *.kfd не совместим с выбранным файлом *.kvx");
    } catch (ExceptionFileReading const& e) {
        error << failed + tr("\nНе удалось прочитать файл.") << e.fileFailure().lines();
    } catch (ExceptionFileWriting const& e) {
        error << failed + tr("\nНе удалось записать файл.") << e.fileFailure().lines();
    } catch (ExceptionOutputIsInput const& e) {
        error << failed + tr("\nФайл SFX не может заменить файл, из которого он создаётся.")
              << e.fileFailure().lines();
    } catch (ExceptionUnsupportedKfdVersion const&) {
        error << failed + tr("\nДиаграмма была создана в другой версии VazirLab.");
    } catch (Exception const& e) {
        error << failed << e.fileFailure().lines();
    } catch (...) {
        error << failed;
    }
    // A failure while the file dialog was open leaves two cursors to take off, one before or after
    // it leaves only the wait cursor. Both are gone before the error box appears.
    if (arrowCursor)
        QApplication::restoreOverrideCursor();
    QApplication::restoreOverrideCursor();
    showMakeError(error.join(QLatin1Char('\n')));
}

void MakerDialog::exportTables()
{
    QString const start = input ? input->exportImportPath : QString();
    QString const path =
        FileDialog::saveFileName(this, tr("Экспорт"), start, tr("Текстовые документы (*.txt)"));
    if (path.isEmpty())
        return;
    // Keeps the folder without the file name, /home/u for /home/u/a.txt, and shares it with the
    // import. It is stored before the writing, so a failed export remembers it too.
    if (input)
        input->exportImportPath = QFileInfo(path).absolutePath();
    // A failure names the file and the reason, and leaves the file that was there.
    try {
        FileSave::write(path, parametersText());
    } catch (FileSave::Exception const& failed) {
        QStringList const lines =
            QStringList{tr("Во время экспорта произошла ошибка.")} + failed.fileFailure().lines();
        QMessageBox::warning(this, tr("Экспорт"), lines.join(QLatin1Char('\n')), QMessageBox::Ok);
    }
}

void MakerDialog::importTables()
{
    QString const start = input ? input->exportImportPath : QString();
    QString const path =
        FileDialog::openFileName(this, tr("Импорт"), start, tr("Текстовые документы (*.txt)"));
    if (path.isEmpty())
        return;
    if (input)
        input->exportImportPath = QFileInfo(path).absolutePath();
    QByteArray table;
    // Only a file is read: a named pipe would hold the dialog until a writer came, and a device
    // could be read without end.
    FileFailure failure = InputFileRead::read(path, table);
    // The tables are parsed only if the file was read. Bytes that were read but cannot be used
    // have no file error to report, so they get the cause Unknown and the same message box.
    if (failure.isNull() && !importFile(table))
        failure = FileFailure(path, FileFailure::Cause::Unknown);
    if (failure.isNull())
        return;
    QStringList const lines = QStringList{tr("Во время импорта произошла ошибка.")} + failure.lines();
    QMessageBox::warning(this, tr("Импорт"), lines.join(QLatin1Char('\n')), QMessageBox::Ok);
}

// Parsing finishes before setPropertiesJson is called, so text that cannot be parsed leaves the
// present tables unchanged. An exception not derived from std::exception also gives false, but
// without a diagnostic line.
bool MakerDialog::importFile(QByteArray const& bytes)
{
    try {
        setPropertiesJson(parseParametersText(bytes));
        return true;
    } catch (std::exception const& e) {
        qCDebug(diagnosticLines) << "sfx error:" << e.what();
    } catch (...) {
    }
    return false;
}

void MakerDialog::clearAllClicked()
{
    QMessageBox::StandardButton const answer = QMessageBox::warning(
        this, tr("Очистить"), tr("Вы действительно хотите стереть все данные обо всех параметрах?"),
        QMessageBox::Yes | QMessageBox::Cancel);
    // Only an explicit Yes clears the tables; Cancel, or closing the box, keeps them.
    if (answer == QMessageBox::Yes)
        clearProperties();
}

} // namespace Sfx
