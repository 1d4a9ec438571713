#include "device/SerialPortNumber.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

namespace {

struct SerialPortRange {
    unsigned int first;
    unsigned int last;
    char const* family;
};

// The device library's numbering of the Linux serial device files.
constexpr SerialPortRange kSerialPortRanges[] = {
    {1, 99, "S"},
    {100, 199, "USB"},
    {200, 299, "ACM"},
};

} // namespace

QString serialPortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

unsigned int serialPortNumber(QSerialPortInfo const& port)
{
    return serialPortNumber(port.systemLocation());
}

unsigned int serialPortNumber(QString const& systemLocation)
{
    static QRegularExpression const devicePath(QStringLiteral("^/dev/tty(S|USB|ACM)(0|[1-9][0-9]{0,2})$"));
    QRegularExpressionMatch const match = devicePath.match(systemLocation);
    if (!match.hasMatch())
        return 0;
    unsigned int const index = match.captured(2).toUInt();
    for (SerialPortRange const& range : kSerialPortRanges) {
        if (match.captured(1) == QLatin1String(range.family) && index <= range.last - range.first)
            return range.first + index;
    }
    return 0;
}
