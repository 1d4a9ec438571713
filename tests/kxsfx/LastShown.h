#pragma once

#include <QString>
#include <QStringList>

// The last of the status texts a case collected, or a text saying none came: a case whose upload
// showed nothing fails on that, where reading the last of an empty list ended the whole program.
inline QString lastShown(QStringList const& texts)
{
    return texts.isEmpty() ? QStringLiteral("(no status text shown)") : texts.last();
}
