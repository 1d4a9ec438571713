/*
 * Numbers a name until isTaken returns false: with pump and pump_1 taken, the result is pump_2.
 */
#include "UniqueName.h"

QString makeUniqueName(QString const& base, std::function<bool(QString const&)> const& isTaken)
{
    QString candidate = base;
    for (int n = 1; isTaken(candidate); ++n)
        candidate = base + "_" + QString::number(n);
    return candidate;
}
