#pragma once

#include "Device.h"

#include <QString>

#include <optional>

// One line of the command line: send a frame, send it many times, or set an identifier filter.
// Keywords "send"/"s", "rtr", "sff", "eff", "repeat <decimal count>" (ends the line) and
// "setfilter"; every other word is a hexadecimal number: the identifier first, then data bytes.
// Commas and colons separate like spaces, and one leading "x" is dropped.
class CommandParser {
public:
    struct Command {
        Device::Frame frame;
        quint64 count = 0;
        bool filter = false;
    };

    // None when the line is not a command.
    static std::optional<Command> parse(QString text);
};
