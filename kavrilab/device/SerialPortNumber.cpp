#include "device/SerialPortNumber.h"

#include <QProcessEnvironment>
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

QString const overridePrefix = QStringLiteral("KXAPI_COM");

// The number the rule gives the device file; 0 when the rule reaches no number.
unsigned int ruleNumber(QString const& systemLocation)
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

// The smallest number whose KXAPI_COM<n> variable points at the device file; 0 when none does.
unsigned int overrideNumber(QString const& systemLocation)
{
    QProcessEnvironment const environment = QProcessEnvironment::systemEnvironment();
    unsigned int found = 0;
    for (QString const& variable : environment.keys()) {
        if (!variable.startsWith(overridePrefix) || environment.value(variable) != systemLocation)
            continue;
        // The library reads the variable of a number by its plain decimal name only.
        QString const digits = variable.mid(overridePrefix.size());
        unsigned int const number = digits.toUInt();
        if (number > 0 && QString::number(number) == digits && (found == 0 || number < found))
            found = number;
    }
    return found;
}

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
    if (!overridden.isEmpty())
        return overridden;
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

unsigned int serialPortNumber(QSerialPortInfo const& port)
{
    return serialPortNumber(port.systemLocation());
}

unsigned int serialPortNumber(QString const& systemLocation)
{
    if (systemLocation.isEmpty())
        return 0;
    // A variable that points the rule's number elsewhere leaves this file without that number.
    unsigned int const number = ruleNumber(systemLocation);
    if (number != 0 && serialPortPath(static_cast<int>(number)) == systemLocation)
        return number;
    return overrideNumber(systemLocation);
}
