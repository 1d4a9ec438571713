#pragma once

#include <QString>

#include <ostream>

// Texts in test failures as text, not as UTF-16 code units.
inline void PrintTo(QString const& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
