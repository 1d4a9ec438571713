#pragma once

#include <QList>

#include <optional>

class QWidget;

// The choice of the serial port through which the device commands reach a controller, among the
// serial ports the system has now. A port is known by the number under which the device library
// opens it and shown with the device file beside it (serialPortLabel). The ports are those the
// device library offers, by the rule the uploader stub offers them by: a port that a KXAPI_COM<n>
// variable points at a pseudo-terminal is offered, and one that no number reaches is not.
class SerialPortChooser {
public:
    // The numbers of the system's serial ports in number order.
    static QList<int> systemPorts();

    // Asks for one of the port numbers `ports` in a list with `currentNumber` (or else the first)
    // preselected, titled like `parent`; none when the user cancels. Without ports it only tells
    // the user that the system has none.
    static std::optional<int> choose(QWidget* parent, QList<int> const& ports, int currentNumber);
};
