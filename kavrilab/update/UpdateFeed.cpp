/*
 * Turns the reply body into a Result by reading two lines in order, the first compared number by
 * number with the running version and the second kept as the address.
 */
#include "UpdateFeed.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace UpdateCheck {

QString readFeedLine(QIODevice& body)
{
    QByteArray line = body.readLine();
    int const nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    return QString::fromUtf8(line);
}

QList<unsigned int> versionNumbers(QString const& version)
{
    QList<unsigned int> numbers;
    for (QString const& part : version.split(QLatin1Char('.'), Qt::KeepEmptyParts)) {
        bool ok = false;
        unsigned int const number = part.toUInt(&ok, 10);
        if (!ok)
            throw std::runtime_error("invalud version tokens");
        numbers.append(number);
    }
    return numbers;
}

bool isNewerVersion(QList<unsigned int> const& offered, QList<unsigned int> const& running)
{
    // Running goes first, since the question is whether it is the smaller: 2.9 against an offered
    // 2.10 gives true at 9 < 10, and equal versions give false.
    return std::lexicographical_compare(running.begin(), running.end(), offered.begin(), offered.end());
}

Result readFeed(QIODevice& body, QList<unsigned int> const& running)
{
    Result result;
    result.version = readFeedLine(body);
    // Only a line without any text stops here; a bare line feed passes and fails in
    // versionNumbers.
    if (result.version.isEmpty())
        throw std::runtime_error("no version text");
    result.newer = isNewerVersion(versionNumbers(result.version), running);
    result.url = readFeedLine(body).trimmed();
    return result;
}

} // namespace UpdateCheck
