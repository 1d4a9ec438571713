/*
 * Asks for a serial port by showing a label for each port in a fixed list and turning the picked
 * label back into a number by its position, so labels and ports must keep the same order.
 */
#include "SerialPortChooser.h"

#include "device/Device.h"
#include "device/SerialPortLabel.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

QList<int> SerialPortChooser::systemPorts()
{
    return Device::comPorts();
}

std::optional<int> SerialPortChooser::choose(QWidget* parent, QList<int> const& ports, int currentNumber)
{
    QString const title = parent->windowTitle();
    if (ports.isEmpty()) {
        QMessageBox::critical(parent, title,
            QCoreApplication::translate("DialogSerialPort",
                "В системе не найдено ни одного последовательного порта (COM-порта)."),
            QMessageBox::Ok);
        return std::nullopt;
    }

    QStringList labels;
    for (int const number : ports)
        labels.append(serialPortLabel(number));

    bool confirmed = false;
    // A current number that is not among the ports gives index -1, which qMax raises to 0, the
    // first entry.
    QString const chosen = QInputDialog::getItem(parent, title,
        QCoreApplication::translate("DialogSerialPort", "Порт:"), labels, qMax(ports.indexOf(currentNumber), 0),
        false, &confirmed, Qt::WindowCloseButtonHint);
    int const index = labels.indexOf(chosen);
    if (!confirmed || index < 0)
        return std::nullopt;
    return ports.at(index);
}
