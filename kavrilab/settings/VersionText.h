#pragma once

#include <QList>
#include <QString>

// Parses a program version text: a major and a minor number joined by a point, each a zero or a
// decimal number without a leading zero ("2.5", "10.0"; not "2", "2.5.1", "2.05"). On success
// `out` holds the two numbers, major first; on failure it is left unchanged.
bool parseVersion(QString const& text, QList<int>& out);
