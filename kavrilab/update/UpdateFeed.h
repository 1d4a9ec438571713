#pragma once

#include "UpdateCheck.h"

#include <QList>

class QIODevice;

// Reading the feed's reply body: line 1 the newest version as unsigned decimal numbers joined by
// ".", line 2 the download address, further lines ignored.
namespace UpdateCheck {

// One line up to and including its line feed (the last may lack one), decoded from UTF-8 up to its
// first NUL byte; empty at the end of the body.
QString readFeedLine(QIODevice& body);

// The numbers of a version text, each converted with white space around the digits ignored.
// Throws std::runtime_error("invalud version tokens") for an empty part, a part with other
// characters than digits or a value above 4294967295.
QList<unsigned int> versionNumbers(QString const& version);

// Lexicographic comparison as unsigned numbers; of two sequences with an equal prefix the longer
// one is greater (2.5.0 is newer than 2.5).
bool isNewerVersion(QList<unsigned int> const& offered, QList<unsigned int> const& running);

// The result of a reply body against the running version (`failed` false). Throws
// std::runtime_error("no version text") for an empty first line, and as versionNumbers does.
Result readFeed(QIODevice& body, QList<unsigned int> const& running);

} // namespace UpdateCheck
