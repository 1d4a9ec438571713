/*
 * Splits the text at its points, checks each part against the pattern and converts it, and assigns
 * the result only after both parts have passed.
 */
#include "VersionText.h"

#include <QRegularExpression>
#include <QStringList>

bool parseVersion(QString const& text, QList<int>& out)
{
    // Anchored at the very end: "$" would also match before a final line feed.
    static QRegularExpression const number(
        QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]*")));
    QStringList const parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    QList<int> numbers;
    for (QString const& part : parts) {
        if (!number.match(part).hasMatch())
            return false;
        bool ok = false;
        int const value = part.toInt(&ok, 10);
        // The pattern sets no limit on length: "3000000000" matches it but does not fit an int, so
        // it is refused here.
        if (!ok)
            return false;
        numbers.append(value);
    }
    out = numbers;
    return true;
}
