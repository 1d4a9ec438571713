/*
 * Turns a typed line into a command or into a reason for refusing it. parse() first evens out
 * separators and letter case, then walks the words once, filling the command as it goes. Every
 * accepted line leaves through withinFormat(), which judges the identifier only when the frame
 * format is settled.
 */
#include "CommandParser.h"

#include "FrameTexts.h"

#include <QStringList>

namespace {

constexpr quint32 kLargestStandardId = 0x7FF;
constexpr quint32 kLargestExtendedId = 0x1FFFFFFF;
constexpr int kShownWordLength = 24;

} // namespace

CommandParser::Parsed CommandParser::parse(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char(' '));
    // Simplifying also trims the front, so a leading "x" is found after blanks too. "X123:01,02"
    // ends up as the words 123, 01 and 02.
    text = text.simplified().toLower();
    if (text.startsWith(QLatin1Char('x')))
        text.remove(0, 1);
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return refused(tr("The line holds no command."));

    Command command;
    // Counts the numbers taken so far: at 0 the next one is the identifier, after that they are
    // data bytes.
    int numbers = 0;
    for (int i = 0; i < words.size(); ++i) {
        QString const& word = words[i];
        // "send" is there for readability only.
        if (word == QLatin1String("send") || word == QLatin1String("s"))
            continue;
        // Keywords are tested before numbers, and "eff" is also a hexadecimal number. The
        // identifier EFF therefore has to be typed as "0eff". Of several "sff" and "eff" the last
        // one counts.
        if (word == QLatin1String("rtr")) {
            command.frame.rtr = true;
        } else if (word == QLatin1String("sff")) {
            command.frame.eff = false;
        } else if (word == QLatin1String("eff")) {
            command.frame.eff = true;
        } else if (word == QLatin1String("setfilter")) {
            command.filter = true;
        } else if (word == QLatin1String("repeat")) {
            if (numbers == 0)
                return refused(tr("\"repeat\" comes after the identifier."));
            if (i + 1 >= words.size())
                return refused(tr("\"repeat\" needs the number of times after it."));
            bool ok = false;
            quint64 count = words[i + 1].toULongLong(&ok, 10);
            if (!ok)
                return refused(
                    tr("\"%1\" after \"repeat\" is not a decimal number of times.").arg(shown(words[i + 1])));
            // Replaces the count of 1 that came with the identifier. "123 11 repeat 50" gives
            // identifier 0x123, one data byte and count 50; words after the count are not read.
            command.count = count;
            return withinFormat(command);
        } else {
            bool ok = false;
            uint number = word.toUInt(&ok, 16);
            if (!ok)
                return refused(tr("\"%1\" is neither a keyword nor a hexadecimal number of at most 32 bits.")
                                   .arg(shown(word)));
            if (numbers == 0) {
                command.frame.id = number;
                command.count = 1;
                ++numbers;
            } else if (numbers <= FrameTexts::kShownBytes) {
                // Only the low byte is kept, so "1ff" gives FF. Once kShownBytes data bytes are
                // taken, further numbers must still parse but add nothing.
                command.frame.data.append(static_cast<char>(number & 0xFF));
                ++numbers;
            }
        }
    }
    // Reached by lines made of keywords alone, such as "setfilter" with nothing after it.
    if (numbers == 0)
        return refused(tr("The line names no identifier."));
    return withinFormat(command);
}

CommandParser::Parsed CommandParser::refused(QString const& reason)
{
    return Parsed{std::nullopt, reason};
}

CommandParser::Parsed CommandParser::withinFormat(Command const& command)
{
    quint32 const id = command.frame.id;
    QString const typed = QString::number(id, 16).toUpper();
    // 800 is refused as a standard identifier but passes with "eff", wherever that keyword stood
    // before the end of the line. Filter lines are held to the same limits.
    if (!command.frame.eff && id > kLargestStandardId)
        return refused(tr("The identifier %1 does not fit a standard frame, whose identifiers end at 7FF; "
                          "\"eff\" makes an extended one.")
                           .arg(typed));
    if (command.frame.eff && id > kLargestExtendedId)
        return refused(
            tr("The identifier %1 does not fit an extended frame, whose identifiers end at 1FFFFFFF.")
                .arg(typed));
    return Parsed{command, QString()};
}

QString CommandParser::shown(QString const& word)
{
    return word.size() > kShownWordLength ? word.left(kShownWordLength) + QStringLiteral("...") : word;
}
