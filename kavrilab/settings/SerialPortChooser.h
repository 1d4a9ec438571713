#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The choice of the serial port through which the device commands reach a controller, among the
// serial ports the system has now.
class SerialPortChooser {
public:
    // One port as it is offered: its name as the system gives it and the number under which the
    // device library opens it (0 when no number reaches the port).
    struct Port {
        QString name;
        int number = 0;
    };

    // The system's serial ports in the system's order.
    static QList<Port> systemPorts();

    // Asks for one of `ports` in a list with the port of `currentNumber` (or else the first)
    // preselected, titled like `parent`; none when the user cancels. Without ports it only tells
    // the user that the system has none.
    static std::optional<Port> choose(QWidget* parent, QList<Port> const& ports, int currentNumber);
};
