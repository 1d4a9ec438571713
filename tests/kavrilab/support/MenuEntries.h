#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

// The texts of a menu's entries in order, "-" for a separator.
inline QStringList menuEntries(QMenu const& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The entries without the clipboard group's paste entry, which the clipboard's content decides
// rather than the item that builds the menu.
inline QStringList withoutPaste(QStringList entries)
{
    entries.removeAll(QStringLiteral("Вставить"));
    return entries;
}
