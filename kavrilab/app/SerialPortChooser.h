#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class QWidget;

// The choice of the serial port through which the device commands reach a controller, among the
// serial ports the system has now. A port is known by the number under which the device library
// opens it and shown with the device file beside it (serialPortLabel); a port that no number
// reaches cannot be used and is not offered.
class SerialPortChooser {
public:
    // The numbers of the system's serial ports in the system's order.
    static QList<int> systemPorts();
    // The numbers of those of the ports at the device files `locations` that the device library
    // reaches, in their order.
    static QList<int> numberedPorts(QStringList const& locations);

    // Asks for one of the port numbers `ports` in a list with `currentNumber` (or else the first)
    // preselected, titled like `parent`; none when the user cancels. Without ports it only tells
    // the user that the system has none.
    static std::optional<int> choose(QWidget* parent, QList<int> const& ports, int currentNumber);
};
