#include "CommandParser.h"

#include "FrameTexts.h"

#include <QStringList>

std::optional<CommandParser::Command> CommandParser::parse(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char(' '));
    text = text.simplified().toLower();
    if (text.startsWith(QLatin1Char('x')))
        text.remove(0, 1);
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;

    Command command;
    int numbers = 0;
    for (int i = 0; i < words.size(); ++i) {
        QString const& word = words[i];
        // "send" is there for readability only.
        if (word == QLatin1String("send") || word == QLatin1String("s"))
            continue;
        if (word == QLatin1String("rtr")) {
            command.frame.rtr = true;
        } else if (word == QLatin1String("sff")) {
            command.frame.eff = false;
        } else if (word == QLatin1String("eff")) {
            command.frame.eff = true;
        } else if (word == QLatin1String("setfilter")) {
            command.filter = true;
        } else if (word == QLatin1String("repeat")) {
            if (numbers == 0 || i + 1 >= words.size())
                return std::nullopt;
            bool ok = false;
            quint64 count = words[i + 1].toULongLong(&ok, 10);
            if (!ok)
                return std::nullopt;
            command.count = count;
            return command;
        } else {
            bool ok = false;
            uint number = word.toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            if (numbers == 0) {
                command.frame.id = number;
                command.count = 1;
                ++numbers;
            } else if (numbers <= FrameTexts::kShownBytes) {
                command.frame.data.append(static_cast<char>(number & 0xFF));
                ++numbers;
            }
        }
    }
    if (numbers == 0)
        return std::nullopt;
    return command;
}
