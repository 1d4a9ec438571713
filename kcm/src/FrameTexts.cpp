/*
 * Builds the texts of identifiers, data and times for display. Numbers from the padding helper are
 * in capitals, while the log line formats its own in lower case with 0x. Data is cut at
 * kShownBytes through one helper, which keeps ASCII texts and log columns at a fixed size.
 */
#include "FrameTexts.h"

#include <QChar>
#include <QStringList>

#include <algorithm>

namespace FrameTexts {

namespace {

QString paddedNumber(quint64 value, int width, int base)
{
    // The width is a minimum: a longer number is shown whole.
    return QStringLiteral("%1").arg(value, width, base, QLatin1Char('0')).toUpper();
}

QString characterForm(quint8 c)
{
    switch (c) {
    // The backslash is doubled so that a real one cannot be taken for the start of an escape. A
    // byte without a printable form, such as 0x1B, becomes \x1B.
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
    QChar latin1 = QChar::fromLatin1(static_cast<char>(c));
    if (latin1.isPrint())
        return QString(latin1);
    return QStringLiteral("\\x") + paddedNumber(c, 2, 16);
}

int shownLength(QByteArray const& data)
{
    return std::min(data.size(), kShownBytes);
}

} // namespace

QString idText(quint32 id, bool eff, bool rtr)
{
    // 0x123 gives "123", or "00000123" when extended; a remote frame adds "r".
    return paddedNumber(id, eff ? 8 : 3, 16) + (rtr ? QStringLiteral("r") : QString());
}

QString registerText(quint32 value)
{
    return paddedNumber(value, 4, 16);
}

QString byteText(quint8 value, CanMon::NumMode mode)
{
    switch (mode) {
    case CanMon::Dec:
        return QString::number(value);
    case CanMon::Bin:
        return paddedNumber(value, 8, 2);
    case CanMon::Hex:
        break;
    }
    return paddedNumber(value, 2, 16);
}

QString wordText(quint16 value, CanMon::NumMode mode)
{
    switch (mode) {
    case CanMon::Dec:
        return QString::number(value);
    case CanMon::Bin:
        return paddedNumber(value, 16, 2);
    case CanMon::Hex:
        break;
    }
    return paddedNumber(value, 4, 16);
}

QString asciiText(QByteArray const& data)
{
    // Starts as all dots, so missing and unprintable bytes look alike: 41 00 42 begins with "A.B".
    QString text(kShownBytes, QLatin1Char('.'));
    for (int k = 0; k < shownLength(data); ++k) {
        auto c = static_cast<quint8>(data[k]);
        if (c >= 0x20 && c <= 0x7E)
            text[k] = QLatin1Char(static_cast<char>(c));
    }
    return text;
}

quint16 dataWord(QByteArray const& data, int w)
{
    // The caller must keep 2 * w inside the data, as only the high byte is checked. For 34 12 56,
    // word 0 is 0x1234 and word 1 is 0x0056.
    quint16 low = static_cast<quint8>(data[2 * w]);
    quint16 high = 2 * w + 1 < shownLength(data) ? static_cast<quint8>(data[2 * w + 1]) : 0;
    return static_cast<quint16>(low | high << 8);
}

QString wordCharacters(quint16 word)
{
    QString text;
    unsigned v = word;
    // Runs at least once, so 0 still shows as "\0". Prepending puts the high byte first: 0x4142
    // gives "AB", and 0x0041 just "A".
    do {
        text.prepend(characterForm(static_cast<quint8>(v & 0xFF)));
        v >>= 8;
    } while (v != 0);
    return QStringLiteral("\"%1\"").arg(text);
}

QString periodText(int milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'f', 3);
}

QString logLine(Device::Frame const& frame, long time)
{
    QStringList fields;
    // Five blanks make a standard identifier as wide as an extended one, ten characters.
    QString id = frame.eff ? QStringLiteral("0x%1").arg(frame.id, 8, 16, QLatin1Char('0'))
                           : QStringLiteral("     0x%1").arg(frame.id, 3, 16, QLatin1Char('0'));
    fields << id + (frame.rtr ? QStringLiteral("r") : QString());
    for (int k = 0; k < kShownBytes; ++k) {
        // Missing bytes leave empty fields, so the time and the characters stay in the same
        // columns.
        fields << (k < shownLength(frame.data)
                       ? QStringLiteral("0x%1").arg(static_cast<quint8>(frame.data[k]), 2, 16,
                                                    QLatin1Char('0'))
                       : QString());
    }
    fields << (time >= 0 ? QStringLiteral("%1").arg(time, 8) : QStringLiteral("      TX"));
    fields << asciiText(frame.data);
    return fields.join(QLatin1Char('\t'));
}

} // namespace FrameTexts
