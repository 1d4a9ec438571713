/*
 * Converts numbers to display text and reads escaped text back into numbers. Character output goes
 * byte by byte through escapedByte, lowest byte first, each result being put in front of the last.
 * Parsing walks the text from the left, collects bytes and reads them as one hexadecimal number.
 */
#include "ValueText.h"

#include <QByteArray>
#include <QChar>
#include <QRegularExpression>

namespace {

// Latin-1 bytes equal the first 256 Unicode code points, so the category can be asked directly.
// The soft hyphen 0xAD counts as a format character and is therefore escaped.
bool isPrintableLatin1(uchar byte)
{
    switch (QChar::category(static_cast<uint>(byte))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

QString escapedByte(uchar byte)
{
    // The named escapes come before the printable test, because a backslash is printable and would
    // otherwise come out bare.
    switch (byte) {
    case 0x5C:
        return QStringLiteral("\\\\");
    case 0x0A:
        return QStringLiteral("\\n");
    case 0x0D:
        return QStringLiteral("\\r");
    case 0x09:
        return QStringLiteral("\\t");
    case 0x00:
        return QStringLiteral("\\0");
    default:
        break;
    }
    if (isPrintableLatin1(byte))
        return QString(QChar(static_cast<ushort>(byte)));
    return QStringLiteral("\\x") + QStringLiteral("%1").arg(static_cast<uint>(byte), 2, 16, QChar('0')).toUpper();
}

// The byte of a two-character escape at the start of `pair`, or -1.
int simpleEscapeByte(QStringRef pair)
{
    static struct {
        char second;
        uchar byte;
    } const escapes[] = {{'\\', 0x5C}, {'n', 0x0A}, {'r', 0x0D}, {'t', 0x09}, {'0', 0x00}};
    // The caller must pass two characters; both are read without a length check.
    if (pair.at(0) != QLatin1Char('\\'))
        return -1;
    for (auto const& escape : escapes) {
        if (pair.at(1) == QLatin1Char(escape.second))
            return escape.byte;
    }
    return -1;
}

QRegularExpression const& hexEscape()
{
    // A function-local static is built once, also when two threads make the first call together.
    static QRegularExpression const expression(
        QRegularExpression::anchoredPattern(QStringLiteral("\\\\[Xx][\\dA-Fa-f]{2,2}")));
    return expression;
}

} // namespace

QString formatValue(quint16 value, NumeralSystem system)
{
    switch (system) {
    case HEX:
        return QStringLiteral("0x")
            + QStringLiteral("%1").arg(static_cast<uint>(value), 4, 16, QChar('0')).toUpper();
    case BIN:
        return QStringLiteral("0b") + QStringLiteral("%1").arg(static_cast<uint>(value), 16, 2, QChar('0'));
    case CHR:
        return QLatin1Char('"') + valueToEscapedText(value) + QLatin1Char('"');
    case DEC:
    default:
        return QString::number(value);
    }
}

QString valueToEscapedText(quint64 value)
{
    QString text;
    // The test stands at the end so that 0 still yields one byte. For 0x4142 the loop takes 'B',
    // then puts 'A' before it, giving AB.
    do {
        uchar const byte = static_cast<uchar>(value & 0xFF);
        value >>= 8;
        text.prepend(escapedByte(byte));
    } while (value != 0);
    return text;
}

quint64 parseValueText(QString const& text, bool* ok)
{
    QByteArray bytes;
    int i = 0;
    while (i < text.size()) {
        int const remaining = text.size() - i;
        // Two-character escapes are tried first, so a doubled backslash followed by x41 reads as a
        // backslash and three plain characters. An incomplete escape also falls through to plain
        // characters.
        int const simple = remaining >= 2 ? simpleEscapeByte(text.midRef(i, 2)) : -1;
        if (simple >= 0) {
            bytes.append(static_cast<char>(simple));
            i += 2;
        } else if (remaining >= 4 && hexEscape().match(text.midRef(i, 4)).hasMatch()) {
            bytes.append(static_cast<char>(text.midRef(i + 2, 2).toUInt(nullptr, 16)));
            i += 4;
        } else {
            ushort const code = text.at(i).unicode();
            // A character beyond Latin-1 has no byte of its own and counts as a zero byte.
            bytes.append(static_cast<char>(code <= 0xFF ? code : 0));
            i += 1;
        }
    }
    bool valid = false;
    quint64 value = 0;
    // The bytes of AB become the digits 4142, that is 16706; nine such letters overflow and clear
    // valid.
    if (!bytes.isEmpty())
        value = bytes.toHex().toULongLong(&valid, 16);
    if (!valid)
        value = 0;
    if (ok)
        *ok = valid;
    return value;
}
