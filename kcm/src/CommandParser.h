#pragma once

#include "Device.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// One line of the command line: send a frame, send it many times, or set an identifier filter.
// Keywords "send"/"s", "rtr", "sff", "eff", "repeat <decimal count>" (ends the line) and
// "setfilter"; every other word is a hexadecimal number: the identifier first, then data bytes.
// Commas and colons separate like spaces, and one leading "x" is dropped. An identifier its
// format cannot carry (above 7FF standard, above 1FFFFFFF extended) is refused, as the controller
// would put another one on the bus.
class CommandParser {
    Q_DECLARE_TR_FUNCTIONS(CommandParser)

public:
    struct Command {
        Device::Frame frame;
        quint64 count = 0;
        bool filter = false;
    };

    // The line's command, or none with the reason the line is refused.
    struct Parsed {
        std::optional<Command> command;
        QString refusal;
    };

    static Parsed parse(QString text);

private:
    static Parsed refused(QString const& reason);
    // The command, unless its identifier does not fit its format.
    static Parsed withinFormat(Command const& command);
    // A word as a reason shows it: a long one is cut short, so that the box stays on the screen.
    static QString shown(QString const& word);
};
