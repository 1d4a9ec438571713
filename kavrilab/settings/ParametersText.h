#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace Sfx {

// Reads a parameters text (the comment, a vertical tab and a line feed, then tab-separated
// parameter and value lines) into the table's JSON form: an object with "Comment" and
// "Parameters", parameters in ascending index order. Accepts CR LF line ends, blanks around the
// numbers, any index up to 65535 and value lines anywhere after their parameter line.
// Throws std::runtime_error, with an English message, for malformed text.
QJsonValue parseParametersText(QByteArray const& text);

} // namespace Sfx
