/*
 * Turns a port number into its device file and into the text shown for it. `serialPortLabel` asks
 * `serialPortPath`, which looks at the environment first and at the range table second.
 */
#include "device/SerialPortNumber.h"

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

QString const overridePrefix = QStringLiteral("KXAPI_COM");

} // namespace

QString serialPortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

QString serialPortPath(int number)
{
    if (number <= 0)
        return QString();
    QString const overridden = qEnvironmentVariable(qPrintable(overridePrefix + QString::number(number)));
    // A variable that is set but empty counts as no override, and the table decides.
    if (!overridden.isEmpty())
        return overridden;
    // Number 105 falls in 100 to 199, so 105 - 100 gives /dev/ttyUSB5; 350 falls in no range and
    // gets no path.
    for (SerialPortRange const& range : kSerialPortRanges) {
        if (static_cast<unsigned int>(number) >= range.first && static_cast<unsigned int>(number) <= range.last)
            return QStringLiteral("/dev/tty%1%2").arg(QLatin1String(range.family)).arg(number - range.first);
    }
    return QString();
}

QString serialPortLabel(int number)
{
    QString const path = serialPortPath(number);
    return path.isEmpty() ? serialPortName(number) : QStringLiteral("%1 (%2)").arg(serialPortName(number), path);
}
