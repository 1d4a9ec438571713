#pragma once

#include <QtGlobal>

// Advances a frame counter in place, for `Cells::ValueCell::modify`, which tells the dependents
// of every step.
inline quint64& incrementCounter(quint64& counter)
{
    return ++counter;
}
