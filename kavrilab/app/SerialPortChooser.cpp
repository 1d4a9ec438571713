#include "SerialPortChooser.h"

#include "device/SerialPortNumber.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QSerialPortInfo>

QList<int> SerialPortChooser::systemPorts()
{
    QStringList locations;
    for (QSerialPortInfo const& info : QSerialPortInfo::availablePorts())
        locations.append(info.systemLocation());
    return numberedPorts(locations);
}

QList<int> SerialPortChooser::numberedPorts(QStringList const& locations)
{
    QList<int> numbers;
    for (QString const& location : locations) {
        if (unsigned int const number = serialPortNumber(location))
            numbers.append(static_cast<int>(number));
    }
    return numbers;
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
    QString const chosen = QInputDialog::getItem(parent, title,
        QCoreApplication::translate("DialogSerialPort", "Порт:"), labels, qMax(ports.indexOf(currentNumber), 0),
        false, &confirmed, Qt::WindowCloseButtonHint);
    int const index = labels.indexOf(chosen);
    if (!confirmed || index < 0)
        return std::nullopt;
    return ports.at(index);
}
