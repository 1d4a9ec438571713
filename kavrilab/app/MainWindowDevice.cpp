// The device commands of the main window: connecting a controller over USB or a serial port, the
// connection poll, disconnecting, running, the device information, and writing and erasing the
// controller's system software and diagram. When a command is offered is decided by the window's
// action cells; the commands do not ask again.
#include "MainWindow.h"

#include "MainWindowExceptionHandler.h"
#include "MainWindowForm.h"
#include "ScopedWaitCursor.h"
#include "WriteProgress.h"

#include "device/Device.h"
#include "device/DeviceConnectionDialog.h"
#include "device/DeviceInfoDialog.h"
#include "device/DeviceList.h"
#include "device/SerialPortLabel.h"
#include "editor/Diagram.h"
#include "filefailure/FileFailure.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// A command that goes on after the file chooser or a question found the controller gone when the
// poll dropped the connection meanwhile, and an operation that did not run found it so. Either is
// the failure of a controller found gone, and is reported as such, never as a success.
void expectControllerThere(bool there)
{
    if (!there)
        throw Device::ExceptionDeviceChanged();
}

} // namespace

bool MainWindow::deviceHasDiagram() const
{
    return device()->hasDiagram().value_or(false);
}

QString MainWindow::connectionStatusText() const
{
    return device()->isConnected() ? tr("подкл.") : tr("не подкл.");
}

QString MainWindow::diagramStatusText() const
{
    std::shared_ptr<Device> const held = device();
    std::optional<bool> const diagram = held->hasDiagram();
    if (!held->isConnected() || !diagram)
        return tr("недоступно");
    return *diagram ? tr("есть") : tr("нет");
}

void MainWindow::connectDevice()
{
    bool connectedOverUsb = false;
    try {
        unsigned short const type = _diagram->deviceType();
        if (Device::isCom(type)) {
            int const port = _settings->ConnectDevice.SerialPortNumber.get();
            if (!Device::isComAvailable(port, type)) {
                showWarning(
                    tr("Нет доступных устройств %1, подключенных к порту %2. Убедитесь что устройство "
                       "подключено к выбранному порту или выберите другой порт в настройках.")
                        .arg(_diagram->deviceTypeName(), serialPortLabel(port)));
                return;
            }
            try {
                setDevice(Device::connectCom(port));
            } catch (Device::ExceptionDeviceError const&) {
                reportDeviceFailure(tr("Не удалось подключить устройство."), port);
                return;
            }
            checkDeviceConnectionStatus();
            return;
        }
        std::unique_ptr<DeviceList> const list = DeviceList::create(type);
        if (list->count() == 0) {
            showWarning(tr("Нет доступных для подключения устройств %1.").arg(_diagram->deviceTypeName()));
            return;
        }
        unsigned index = 0;
        if (list->count() > 1) {
            DeviceConnectionDialog dialog(this);
            dialog.restoreGeometry(_settings->DialogSelectDevice.Geometry.get());
            dialog.restoreHeaderState(_settings->DialogSelectDevice.TableHeaderState.get());
            for (unsigned i = 0; i < list->count(); ++i)
                dialog.addDevice(list->description(i));
            if (dialog.exec() != QDialog::Accepted)
                return;
            // Without a current row the index is outside the list, which refuses to connect it.
            index = static_cast<unsigned>(dialog.currentIndex());
            _settings->DialogSelectDevice.Geometry.set(dialog.saveGeometry());
            _settings->DialogSelectDevice.TableHeaderState.set(dialog.saveHeaderState());
        }
        setDevice(list->connect(index));
        checkDeviceConnectionStatus();
        connectedOverUsb = true;
    } catch (...) {
        handleCurrentException(tr("Не удалось подключить устройство."));
    }
    if (connectedOverUsb)
        showStatusMessage(tr("Устройство успешно подключено."));
}

void MainWindow::checkDeviceConnectionStatus()
{
    // A poll still pending when the simulator is switched on finds the controller disconnected;
    // had it asked the library, the library lock would have kept it apart from the worker.
    std::shared_ptr<Device> const held = device();
    held->checkConnection();
    if (!held->isConnected())
        return;
    // Each poll belongs to the connection it asked about. A run command ends a connection with its
    // poll still pending; when a new connection has been made by the time it comes, it ends, as
    // the new connection has its own.
    std::weak_ptr<Device> const polled = held;
    QTimer::singleShot(1000, this, [this, polled] {
        if (polled.lock() == device())
            checkDeviceConnectionStatus();
    });
}

void MainWindow::disconnectDevice()
{
    device()->disconnect();
}

void MainWindow::startDevice()
{
    std::shared_ptr<Device> const held = device();
    try {
        held->run();
    } catch (Device::ExceptionDeviceError const&) {
        reportDeviceFailure(QString(), held->serialPort());
    } catch (...) {
        handleCurrentException(QString());
    }
}

void MainWindow::showDeviceInfo()
{
    DeviceInfoDialog dialog(device()->infoText(), this);
    dialog.exec();
}

bool MainWindow::confirmFirmwareOverwrite()
{
    if (!device()->hasFirmware())
        return true;
    QString const text =
        deviceHasDiagram()
            ? tr("Устройство уже содержит системное ПО и диаграмму.\nСистемное ПО и диаграмма "
                 "будут стерты.\nПродолжить?")
            : tr("Устройство уже содержит системное ПО.\nСистемное ПО будет стерто.\nПродолжить?");
    return askOnce(text, _settings->WriteFirmware.Overwrite);
}

void MainWindow::reportDeviceFailure(QString const& context, std::optional<int> port, QString const& file)
{
    QStringList lines{MainWindowExceptionHandler::messageForCurrentException(context)};
    if (port)
        lines << tr("Порт: %1").arg(serialPortLabel(*port));
    if (!file.isEmpty())
        lines << FileFailure(file, FileFailure::Cause::Unknown).lines();
    showCriticalLines(lines);
}

std::optional<bool> MainWindow::writeWithProgress(QString const& label,
                                                  std::function<bool(Device::Progress const&)> const& write,
                                                  QString const& partialText)
{
    bool written = false;
    bool canceled = false;
    bool partial = false;
    {
        WriteProgress progress(this, label);
        written = write(progress.progress());
        canceled = progress.wasCanceled();
        partial = progress.stoppedPastTheStart();
    }
    if (!canceled || written)
        return written;
    // A write stopped once the controller's area was erased leaves it with part of what was
    // written, which it cannot run; one stopped before the controller was sent anything left it as
    // it was, and ends silently.
    if (partial)
        showWarning(partialText);
    return std::nullopt;
}

void MainWindow::writeFirmware()
{
    QString path = _settings->WriteFirmware.LastFilePath.get();
    std::shared_ptr<Device> const held = device();
    try {
        if (!chooseFirmwareFile(path))
            return;
        _settings->WriteFirmware.LastFilePath.set(QFileInfo(path).absoluteFilePath());
        if (!confirmFirmwareOverwrite())
            return;
        std::optional<bool> const written = writeWithProgress(
            tr("Запись %1").arg(QFileInfo(path).fileName()),
            [&](Device::Progress const& progress) { return held->writeFirmware(path, progress); },
            tr("Запись системного ПО прервана.\nСистемное ПО контроллера неполное, его необходимо записать "
               "заново."));
        if (!written)
            return;
        expectControllerThere(*written);
        showStatusMessage(tr("Системное ПО успешно записано."));
    } catch (Device::ExceptionWrongDeviceType const&) {
        showCritical(tr("Не удалось записать системное ПО.\nВыбранное системное ПО предназначено для другого "
                        "типа устройства."));
    } catch (Device::ExceptionIncompatibleFirmware const&) {
        showCritical(tr("Не удалось записать системное ПО.\nВерсия системного ПО устройства не совместима с "
                        "текущей версией VazirLab."));
    } catch (Device::ExceptionDeviceError const& e) {
        reportDeviceFailure(tr("Во время записи системного ПО произошла ошибка."), held->serialPort(),
                            e.isFileRead() ? path : QString());
    } catch (...) {
        handleCurrentException(tr("Во время записи системного ПО произошла ошибка."));
    }
}

bool MainWindow::writeDiagramToDevice(Device::Progress const& progress)
{
    std::unique_ptr<QTemporaryFile> const kfd = _diagram->writeTemporary();
    return device()->writeDiagram(kfd->fileName(), progress, _settings->WriteDiagram.Optimization.get());
}

void MainWindow::writeDiagram()
{
    std::shared_ptr<Device> const held = device();
    try {
        if (!runDiagramChecks(tr("Невозможно записать диаграмму."), false))
            return;
        // A controller gone while the checks asked is neither special nor of another version.
        expectControllerThere(held->isConnected());
        if (!held->isFirmwareRegular()) {
            showCritical(tr("Системное ПО контроллера является специальным и не предназначено для "
                            "исполнения пользовательских диаграмм. Для продолжения необходимо перезаписать "
                            "системное ПО контроллера."));
            return;
        }
        if (held->firmwareVersion() != _diagram->targetKvxVersion() && !askWriteWithOldFirmware())
            return;
        if (deviceHasDiagram() &&
            !askOnce(tr("Устройство уже содержит диаграмму.\nПерезаписать?"), _settings->WriteDiagram.Overwrite))
            return;
        std::optional<bool> const written = writeWithProgress(
            diagramWriteTitle(),
            [this](Device::Progress const& progress) { return writeDiagramToDevice(progress); },
            tr("Запись диаграммы прервана.\nДиаграмма контроллера неполная, ее необходимо записать заново."));
        if (!written)
            return;
        expectControllerThere(*written);
        showStatusMessage(tr("Диаграмма успешно записана."));
    } catch (Device::ExceptionDeviceError const&) {
        reportDeviceFailure(tr("Во время записи диаграммы произошла ошибка."), held->serialPort());
    } catch (...) {
        handleCurrentException(tr("Во время записи диаграммы произошла ошибка."));
    }
}

void MainWindow::eraseFirmware()
{
    std::shared_ptr<Device> const held = device();
    try {
        if (!askOnce(tr("Системное ПО, диаграмма и пользовательские данные будут стерты.\nПродолжить?"),
                     _settings->EraseFirmware.Confirmed))
            return;
        ScopedWaitCursor const wait;
        expectControllerThere(held->eraseFirmware());
        showStatusMessage(tr("Системное ПО, диаграмма и пользовательские данные успешно стерты."));
    } catch (Device::ExceptionDeviceError const&) {
        reportDeviceFailure(tr("Во время стирания системного ПО произошла ошибка."), held->serialPort());
    } catch (...) {
        handleCurrentException(tr("Во время стирания системного ПО произошла ошибка."));
    }
}

void MainWindow::eraseDiagram()
{
    if (!askOnce(tr("Вы действительно хотите стереть диаграмму?"), _settings->EraseDiagram.Confirmed))
        return;
    std::shared_ptr<Device> const held = device();
    try {
        ScopedWaitCursor const wait;
        expectControllerThere(held->eraseDiagram());
        showStatusMessage(tr("Диаграмма успешно стерта."));
    } catch (Device::ExceptionDeviceError const&) {
        reportDeviceFailure(tr("Во время стирания диаграммы произошла ошибка."), held->serialPort());
    } catch (...) {
        handleCurrentException(tr("Во время стирания диаграммы произошла ошибка."));
    }
}

void MainWindow::connectDeviceTriggers()
{
    MainWindowForm* const ui = _ui.get();
    connect(ui->actionConnect, &QAction::triggered, this, &MainWindow::connectDevice);
    connect(ui->actionDisconnect, &QAction::triggered, this, &MainWindow::disconnectDevice);
    connect(ui->actionRunDevice, &QAction::triggered, this, &MainWindow::startDevice);
    connect(ui->actionDeviceInfo, &QAction::triggered, this, &MainWindow::showDeviceInfo);
    connect(ui->actionWriteFirmware, &QAction::triggered, this, &MainWindow::writeFirmware);
    connect(ui->actionEraseFirmware, &QAction::triggered, this, &MainWindow::eraseFirmware);
    connect(ui->actionWriteDiagram, &QAction::triggered, this, &MainWindow::writeDiagram);
    connect(ui->actionEraseDiagram, &QAction::triggered, this, &MainWindow::eraseDiagram);
}
