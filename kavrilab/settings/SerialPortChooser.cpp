/*
 * Pairs each serial port the system lists with its device-library number and lets the user pick
 * one by name. The choice works on the list the caller passes in, so the result is an entry of
 * that list and not of a new scan.
 */
#include "SerialPortChooser.h"

#include "device/SerialPortNumber.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QSerialPortInfo>
#include <QStringList>

QList<SerialPortChooser::Port> SerialPortChooser::systemPorts()
{
    QList<Port> ports;
    for (QSerialPortInfo const& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), static_cast<int>(serialPortNumber(info))});
    return ports;
}

std::optional<SerialPortChooser::Port> SerialPortChooser::choose(QWidget* parent, QList<Port> const& ports,
                                                                 int currentNumber)
{
    QString const title = parent->windowTitle();
    if (ports.isEmpty()) {
        QMessageBox::critical(parent, title,
            QCoreApplication::translate("DialogSerialPort",
                "В системе не найдено ни одного последовательного порта (COM-порта)."),
            QMessageBox::Ok);
        return std::nullopt;
    }

    QStringList names;
    int preselected = -1;
    for (Port const& port : ports) {
        // names.size() is still this port's index here, as its name is appended below. With
        // numbers 3, 5, 5 and current number 5 the row is 1; without a match -1 becomes row 0.
        if (preselected < 0 && port.number == currentNumber)
            preselected = names.size();
        names.append(port.name);
    }

    bool confirmed = false;
    QString const chosen = QInputDialog::getItem(parent, title,
        QCoreApplication::translate("DialogSerialPort", "Порт:"), names, qMax(preselected, 0), false,
        &confirmed, Qt::WindowCloseButtonHint);
    // The dialog returns only text; names and ports are filled in the same order, so the index
    // fits both.
    int const index = names.indexOf(chosen);
    if (!confirmed || index < 0)
        return std::nullopt;
    return ports.at(index);
}
