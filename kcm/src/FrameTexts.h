#pragma once

#include "CanMon.h"
#include "Device.h"

#include <QString>

// The texts of the frame table's columns and of the log lines.
namespace FrameTexts {

constexpr int kShownBytes = 8;

// Upper-case hexadecimal, 8 digits for an extended identifier and 3 otherwise, "r" for a remote
// frame.
QString idText(quint32 id, bool eff, bool rtr);
// Four upper-case hexadecimal digits.
QString registerText(quint32 value);
QString byteText(quint8 value, CanMon::NumMode mode);
QString wordText(quint16 value, CanMon::NumMode mode);
// The eight bytes as characters, "." for an unprintable or missing one.
QString asciiText(QByteArray const& data);
// Word w of the data (byte 2w low, 2w+1 high; a missing high byte counts as 0); the data must
// hold byte 2w.
quint16 dataWord(QByteArray const& data, int w);
// A word as a quoted character string, high byte first, a high byte of 0 left out.
QString wordCharacters(quint16 word);
// Seconds with three decimals.
QString periodText(int milliseconds);
// One log line; a negative time marks a frame the monitor sent.
QString logLine(Device::Frame const& frame, long time);

} // namespace FrameTexts
